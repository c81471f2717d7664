#pragma once

#include <QtCore/QMutex>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSerialPort/QSerialPort>

#include "LinkConfiguration.h"

// The settings of one serial link: the port (its system location), the line settings
// and two flags.
class SerialConfiguration : public LinkConfiguration
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

    Q_PROPERTY(int baud READ baud WRITE setBaud NOTIFY baudChanged)
    Q_PROPERTY(QSerialPort::DataBits dataBits READ dataBits WRITE setDataBits NOTIFY dataBitsChanged)
    Q_PROPERTY(QSerialPort::FlowControl flowControl READ flowControl WRITE setFlowControl NOTIFY flowControlChanged)
    Q_PROPERTY(QSerialPort::StopBits stopBits READ stopBits WRITE setStopBits NOTIFY stopBitsChanged)
    Q_PROPERTY(QSerialPort::Parity parity READ parity WRITE setParity NOTIFY parityChanged)
    Q_PROPERTY(QString portName READ portName WRITE setPortName NOTIFY portNameChanged)
    Q_PROPERTY(QString portDisplayName READ portDisplayName NOTIFY portDisplayNameChanged)
    Q_PROPERTY(bool usbDirect READ usbDirect WRITE setUsbDirect NOTIFY usbDirectChanged)
    Q_PROPERTY(bool dtrForceLow READ dtrForceLow WRITE setDtrForceLow NOTIFY dtrForceLowChanged)

public:
    static constexpr int defaultBaud = 57600;

    // What the worker thread needs of the configuration, copied in one go under the lock.
    struct PortSettings {
        QString name;
        QString portName;
        QString portDisplayName;
        int baud = defaultBaud;
        QSerialPort::DataBits dataBits = QSerialPort::Data8;
        QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;
        QSerialPort::StopBits stopBits = QSerialPort::OneStop;
        QSerialPort::Parity parity = QSerialPort::NoParity;
        bool dtrForceLow = false;
        bool autoConnect = false;
    };

    explicit SerialConfiguration(const QString &name, QObject *parent = nullptr);
    explicit SerialConfiguration(const SerialConfiguration *source, QObject *parent = nullptr);
    ~SerialConfiguration() override;

    void copyFrom(const LinkConfiguration *source) override;
    LinkType type() const override { return LinkConfiguration::TypeSerial; }
    void loadSettings(QSettings &settings, const QString &root) override;
    void saveSettings(QSettings &settings, const QString &root) const override;
    QString settingsURL() override { return QStringLiteral("SerialSettings.qml"); }
    QString settingsTitle() const override;

    int baud() const;
    void setBaud(int baud);
    QSerialPort::DataBits dataBits() const;
    void setDataBits(QSerialPort::DataBits dataBits);
    QSerialPort::FlowControl flowControl() const;
    void setFlowControl(QSerialPort::FlowControl flowControl);
    QSerialPort::StopBits stopBits() const;
    void setStopBits(QSerialPort::StopBits stopBits);
    QSerialPort::Parity parity() const;
    void setParity(QSerialPort::Parity parity);
    QString portName() const;
    // Trimmed; a blank name changes nothing. The display name follows the ports present now.
    void setPortName(const QString &name);
    QString portDisplayName() const;
    bool usbDirect() const;
    void setUsbDirect(bool usbDirect);
    bool dtrForceLow() const;
    void setDtrForceLow(bool dtrForceLow);

    // Safe to call from any thread.
    PortSettings portSettings() const;

    // The short name the system reports for a system location; empty when it is not present.
    static QString cleanPortDisplayName(const QString &name);
    // The system's standard rates and the fixed ones, ascending, each once.
    static QStringList supportedBaudRates();

signals:
    void baudChanged();
    void dataBitsChanged();
    void flowControlChanged();
    void stopBitsChanged();
    void parityChanged();
    void portNameChanged();
    void portDisplayNameChanged();
    void usbDirectChanged();
    void dtrForceLowChanged();

private:
    template<typename T>
    T _field(T PortSettings::*field) const;
    template<typename T>
    void _setField(T PortSettings::*field, const T &value, void (SerialConfiguration::*notify)());

    void _setPortDisplayName(const QString &portDisplayName);
    void _followBaseFields();

    // Guards _settings and _usbDirect: the main thread edits them while the link's worker
    // thread reads them.
    mutable QMutex _mutex;
    PortSettings _settings;
    bool _usbDirect = false;
};
