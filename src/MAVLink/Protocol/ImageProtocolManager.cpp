#include "ImageProtocolManager.h"

#include <algorithm>
#include <cstring>

ZVR_LOGGING_CATEGORY(ImageProtocolManagerLog, "MAVLink.ImageProtocolManager")

namespace {
constexpr const char *kGetImageSignature = "QImage ImageProtocolManager::_getImage()";
}

ImageProtocolManager::ImageProtocolManager(QObject *parent)
    : QObject(parent)
{
}

ImageProtocolManager::~ImageProtocolManager() = default;

void ImageProtocolManager::mavlinkMessageReceived(const mavlink_message_t &message)
{
    switch (message.msgid) {
    case MAVLINK_MSG_ID_DATA_TRANSMISSION_HANDSHAKE:
        _handleHandshake(message);
        break;
    case MAVLINK_MSG_ID_ENCAPSULATED_DATA:
        _handleData(message);
        break;
    default:
        break;
    }
}

void ImageProtocolManager::_handleHandshake(const mavlink_message_t &message)
{
    if (_imageHandshake.packets > 0) {
        qCWarning(ImageProtocolManagerLog) << "DATA_TRANSMISSION_HANDSHAKE: Previous image transmission incomplete.";
    }
    _imageBytes.clear();
    _receivedPackets.clear();
    _imageHandshake = {};
    mavlink_msg_data_transmission_handshake_decode(&message, &_imageHandshake);

    qCDebug(ImageProtocolManagerLog).noquote() << QStringLiteral("DATA_TRANSMISSION_HANDSHAKE: type(%1) width(%2) height (%3)")
                                                      .arg(_imageHandshake.type)
                                                      .arg(_imageHandshake.width)
                                                      .arg(_imageHandshake.height);

    if (_imageHandshake.size == 0 || _imageHandshake.payload == 0 || _imageHandshake.packets == 0) {
        qCWarning(ImageProtocolManagerLog) << "DATA_TRANSMISSION_HANDSHAKE: Invalid field(s) - size:" << _imageHandshake.size
                                           << "payload:" << _imageHandshake.payload << "packets:" << _imageHandshake.packets;
        _imageHandshake = {};
        return;
    }
    if (_imageHandshake.size > MaxImageSize) {
        qCWarning(ImageProtocolManagerLog) << "DATA_TRANSMISSION_HANDSHAKE: Image size exceeds limit. size:" << _imageHandshake.size;
        _imageHandshake = {};
        return;
    }
    if (_imageHandshake.payload > MaxPacketPayload) {
        qCWarning(ImageProtocolManagerLog)
            << "DATA_TRANSMISSION_HANDSHAKE: payload exceeds ENCAPSULATED_DATA data field size. payload:" << _imageHandshake.payload;
        _imageHandshake = {};
        return;
    }

    _imageBytes.fill('\0', static_cast<qsizetype>(_imageHandshake.size));
}

void ImageProtocolManager::_handleData(const mavlink_message_t &message)
{
    if (_imageHandshake.packets == 0) {
        qCWarning(ImageProtocolManagerLog) << "ENCAPSULATED_DATA: received with no prior DATA_TRANSMISSION_HANDSHAKE.";
        return;
    }

    mavlink_encapsulated_data_t data;
    mavlink_msg_encapsulated_data_decode(&message, &data);

    const uint32_t offset = static_cast<uint32_t>(_imageHandshake.payload) * data.seqnr;
    if (offset >= _imageHandshake.size) {
        qCWarning(ImageProtocolManagerLog) << "ENCAPSULATED_DATA: seqnr is past end of image size. seqnr:" << data.seqnr
                                           << "_imageHandshake.size:" << _imageHandshake.size;
        return;
    }
    if (_receivedPackets.contains(data.seqnr)) {
        qCWarning(ImageProtocolManagerLog) << "ENCAPSULATED_DATA: duplicate packet ignored. seqnr:" << data.seqnr;
        return;
    }
    _receivedPackets.insert(data.seqnr);

    const uint32_t bytesToCopy = std::min<uint32_t>(_imageHandshake.payload, _imageHandshake.size - offset);
    std::memcpy(_imageBytes.data() + offset, data.data, bytesToCopy);
    --_imageHandshake.packets;

    if (_imageHandshake.packets == 0) {
        const QImage image = _getImage();
        _receivedPackets.clear();
        emit imageReady(image);
        ++_flowImageIndex;
        emit flowImageIndexChanged(_flowImageIndex);
    }
}

QImage ImageProtocolManager::_getImage() const
{
    QImage image;

    switch (_imageHandshake.type) {
    case MAVLINK_DATA_STREAM_IMG_JPEG:
    case MAVLINK_DATA_STREAM_IMG_BMP:
    case MAVLINK_DATA_STREAM_IMG_PGM:
    case MAVLINK_DATA_STREAM_IMG_PNG:
        if (!image.loadFromData(_imageBytes)) {
            qCWarning(ImageProtocolManagerLog) << kGetImageSignature << "Known header QImage::loadFromData failed";
        }
        break;
    case MAVLINK_DATA_STREAM_IMG_RAW8U:
    case MAVLINK_DATA_STREAM_IMG_RAW32U: {
        QByteArray pgm = QStringLiteral("P5\n%1 %2\n255\n").arg(_imageHandshake.width).arg(_imageHandshake.height).toLatin1();
        pgm.append(_imageBytes);
        if (!image.loadFromData(pgm, "PGM")) {
            qCWarning(ImageProtocolManagerLog) << kGetImageSignature << "IMG_RAW8U QImage::loadFromData failed";
        }
        break;
    }
    default:
        qCWarning(ImageProtocolManagerLog) << kGetImageSignature << "Unsupported image type:" << _imageHandshake.type;
        break;
    }

    return image;
}

#include "moc_ImageProtocolManager.cpp"
