#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtGui/QImage>

#include <mavlink.h>

#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(ImageProtocolManagerLog)

// Assembles the images a vehicle sends with DATA_TRANSMISSION_HANDSHAKE and
// ENCAPSULATED_DATA. It only listens: nothing is requested or acknowledged.
class ImageProtocolManager : public QObject
{
    Q_OBJECT

public:
    static constexpr uint32_t MaxImageSize = 1024 * 1024;
    static constexpr uint8_t MaxPacketPayload = sizeof(mavlink_encapsulated_data_t::data);

    explicit ImageProtocolManager(QObject *parent = nullptr);
    ~ImageProtocolManager() override;

    uint32_t flowImageIndex() const { return _flowImageIndex; }

signals:
    void imageReady(const QImage &image);
    void flowImageIndexChanged(uint32_t index);

public slots:
    // Handles the messageIds below and ignores every other.
    void mavlinkMessageReceived(const mavlink_message_t &message);

public:
    static constexpr uint32_t messageIds[] = {MAVLINK_MSG_ID_DATA_TRANSMISSION_HANDSHAKE, MAVLINK_MSG_ID_ENCAPSULATED_DATA};

private:
    void _handleHandshake(const mavlink_message_t &message);
    void _handleData(const mavlink_message_t &message);
    QImage _getImage() const;

    mavlink_data_transmission_handshake_t _imageHandshake{};
    QByteArray _imageBytes;
    // Packets already placed, so a repeated packet cannot stand in for a lost one.
    QSet<uint16_t> _receivedPackets;
    uint32_t _flowImageIndex = 0;
};
