#pragma once

#include <QtCore/QStringList>

#include "FactPanelController.h"
#include "ZVRLoggingCategory.h"

class Fact;

ZVR_DECLARE_LOGGING_CATEGORY(ESP8266ComponentControllerLog)

// The Wi-Fi bridge page's controller: the bridge (component 240) keeps its SSIDs and
// passwords packed into four 32-bit parameters each; this unpacks and packs them, reads
// its version, address and baud rate, and restarts or resets the bridge.
class ESP8266ComponentController : public FactPanelController
{
    Q_OBJECT
    Q_PROPERTY(int componentID READ componentID CONSTANT)
    Q_PROPERTY(QString version READ version NOTIFY versionChanged)
    Q_PROPERTY(QString wifiIPAddress READ wifiIPAddress CONSTANT)
    Q_PROPERTY(QString wifiSSID READ wifiSSID WRITE setWifiSSID NOTIFY wifiSSIDChanged)
    Q_PROPERTY(QString wifiPassword READ wifiPassword WRITE setWifiPassword NOTIFY wifiPasswordChanged)
    Q_PROPERTY(QString wifiSSIDSta READ wifiSSIDSta WRITE setWifiSSIDSta NOTIFY wifiSSIDStaChanged)
    Q_PROPERTY(QString wifiPasswordSta READ wifiPasswordSta WRITE setWifiPasswordSta NOTIFY wifiPasswordStaChanged)
    Q_PROPERTY(QStringList wifiChannels MEMBER _channels CONSTANT)
    Q_PROPERTY(QStringList baudRates MEMBER _baudRates CONSTANT)
    Q_PROPERTY(int baudIndex READ baudIndex WRITE setBaudIndex NOTIFY baudIndexChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(Vehicle *vehicle READ vehicle CONSTANT)

public:
    explicit ESP8266ComponentController(QObject *parent = nullptr);

    Q_INVOKABLE void restoreDefaults();
    Q_INVOKABLE void reboot();

    static constexpr int kComponentId = 240; // MAV_COMP_ID_UDP_BRIDGE
    // The bridge's own access point network when it does not say otherwise.
    static constexpr const char *kDefaultAddress = "192.168.4.1";

    int componentID() const { return kComponentId; }
    QString version() const;
    QString wifiIPAddress();
    QString wifiSSID() const;
    QString wifiPassword() const;
    QString wifiSSIDSta() const;
    QString wifiPasswordSta() const;
    int baudIndex() const;
    bool busy() const { return _waitType != WaitNone; }

    void setWifiSSID(const QString &id);
    void setWifiPassword(const QString &password);
    void setWifiSSIDSta(const QString &id);
    void setWifiPasswordSta(const QString &password);
    void setBaudIndex(int index);

    // Text of at most 16 UTF-8 bytes in four 32-bit values, first byte lowest.
    static QString unpackText(const QList<quint32> &parts);
    static QList<quint32> packText(const QString &text);

signals:
    void versionChanged();
    void wifiSSIDChanged();
    void wifiPasswordChanged();
    void wifiSSIDStaChanged();
    void wifiPasswordStaChanged();
    void baudIndexChanged();
    void busyChanged();

private slots:
    void _mavCommandResult(int vehicleId, int component, int command, int result, int failureCode);
    void _ssidChanged(QVariant value);
    void _passwordChanged(QVariant value);
    void _baudChanged(QVariant value);
    void _versionChanged(QVariant value);

private:
    enum WaitType { WaitNone, WaitReboot, WaitRestore };

    Fact *_requiredFact(const QString &name);
    Fact *_optionalFact(const QString &name);
    QString _readText(const QList<Fact *> &facts) const;
    void _writeText(const QList<Fact *> &facts, const QString &text);
    void _setWait(WaitType waitType);

    QList<Fact *> _ssid;
    QList<Fact *> _password;
    QList<Fact *> _ssidSta;
    QList<Fact *> _passwordSta;
    Fact *_baudRate = nullptr;
    Fact *_version = nullptr;
    QStringList _channels;
    QStringList _baudRates;
    QString _ipAddress;
    WaitType _waitType = WaitNone;
};
