#pragma once

#include <chrono>

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtPositioning/QGeoCoordinate>
#include <QtPositioning/QGeoPositionInfo>
#include <QtQml/qqmlregistration.h>

#include <mavlink.h>

class RemoteIDSettings;
class Vehicle;

// Talks to the vehicle's Remote ID transmitter with the Open Drone ID messages: takes its
// arm status, and while it is heard sends once a second the operator's position and
// system data, and as the settings ask the basic id, self id and operator id.
class RemoteIDManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    Q_PROPERTY(bool armStatusGoodToArm READ armStatusGoodToArm NOTIFY armStatusGoodToArmChanged)
    Q_PROPERTY(QString armStatusError READ armStatusError NOTIFY armStatusErrorChanged)
    Q_PROPERTY(bool ridDeviceCommsGood READ ridDeviceCommsGood NOTIFY ridDeviceCommsGoodChanged)
    Q_PROPERTY(bool gcsPositionUsable READ gcsPositionUsable NOTIFY gcsPositionUsableChanged)
    Q_PROPERTY(bool vehicleReportsBasicIDMissing READ vehicleReportsBasicIDMissing NOTIFY vehicleReportsBasicIDMissingChanged)
    Q_PROPERTY(bool emergencyDeclared READ emergencyDeclared NOTIFY emergencyDeclaredChanged)

public:
    explicit RemoteIDManager(Vehicle *vehicle);

    bool available() const { return _available; }
    bool armStatusGoodToArm() const { return _armStatusGoodToArm; }
    QString armStatusError() const { return _armStatusError; }
    bool ridDeviceCommsGood() const { return _ridDeviceCommsGood; }
    bool gcsPositionUsable() const { return _gcsPositionUsable; }
    bool vehicleReportsBasicIDMissing() const { return _vehicleReportsBasicIDMissing; }
    bool emergencyDeclared() const { return _emergencyDeclared; }

    Q_INVOKABLE void setEmergency(bool declare);

    void _handleArmStatus(const mavlink_message_t &message);

    // Open Drone ID time stamps count from 2019-01-01 00:00:00 UTC.
    static uint32_t odidTimestamp(const QDateTime &utc);
    // Text in the local 8-bit encoding, cut or padded with zero bytes to the field size.
    static QByteArray fixedField(const QString &text, int size);

    static constexpr int kOdidTimeoutMSecs = 2500;
    static constexpr int kSendIntervalMSecs = 1000;
    // How long the device may stay silent and how often messages go out; tests shorten them.
    void setTimings(std::chrono::milliseconds odidTimeout, std::chrono::milliseconds sendInterval);
    static constexpr qint64 kMaxGcsPositionAgeMSecs = 5000;

signals:
    void availableChanged();
    void armStatusGoodToArmChanged();
    void armStatusErrorChanged();
    void ridDeviceCommsGoodChanged();
    void gcsPositionUsableChanged();
    void vehicleReportsBasicIDMissingChanged();
    void emergencyDeclaredChanged();

private slots:
    void _odidTimeout();
    void _sendMessages();
    void _updateLastGCSPositionInfo(QGeoPositionInfo update);

private:
    void _updateGcsPositionStatus(bool usable, const QString &error);
    void _sendSystem(const QGeoCoordinate &position);
    void _sendBasicID();
    void _sendSelfID();
    void _sendOperatorID();
    // Packs with the primary link's channel and sends; skipped without a primary link.
    template<typename Packer>
    void _send(Packer packer);

    Vehicle *_vehicle = nullptr;
    RemoteIDSettings *_settings = nullptr;
    bool _available = false;
    bool _armStatusGoodToArm = false;
    QString _armStatusError;
    bool _ridDeviceCommsGood = false;
    bool _gcsPositionUsable = false;
    QString _lastGcsPositionError;
    bool _vehicleReportsBasicIDMissing = false;
    bool _emergencyDeclared = false;
    QDateTime _lastGcsPositionTime;
    int _targetSystem = 0;
    int _targetComponent = 0;
    bool _selfIDForced = false;
    QTimer _odidTimeoutTimer;
    QTimer _sendTimer;
};
