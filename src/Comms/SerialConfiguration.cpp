#include "SerialConfiguration.h"

#include "SerialLink.h"

#include <QtCore/QMutexLocker>
#include <QtCore/QSet>
#include <QtCore/QSettings>
#include <QtSerialPort/QSerialPortInfo>

#include <algorithm>

namespace {

constexpr const char *kBaudKey = "baud";
constexpr const char *kDataBitsKey = "dataBits";
constexpr const char *kFlowControlKey = "flowControl";
constexpr const char *kStopBitsKey = "stopBits";
constexpr const char *kParityKey = "parity";
constexpr const char *kPortNameKey = "portName";
constexpr const char *kPortDisplayNameKey = "portDisplayName";
constexpr const char *kDtrForceLowKey = "dtrForceLow";

} // namespace

SerialConfiguration::SerialConfiguration(const QString &name, QObject *parent)
    : LinkConfiguration(name, parent)
{
    _followBaseFields();
    qCDebug(SerialLinkLog) << this;
}

SerialConfiguration::SerialConfiguration(const SerialConfiguration *source, QObject *parent)
    : LinkConfiguration(source, parent)
{
    _followBaseFields();
    copyFrom(source);
    qCDebug(SerialLinkLog) << this;
}

SerialConfiguration::~SerialConfiguration()
{
    qCDebug(SerialLinkLog) << this;
}

void SerialConfiguration::_followBaseFields()
{
    // The worker reads name and auto-connect on its own thread: keep copies under our lock.
    {
        const QMutexLocker locker(&_mutex);
        _settings.name = name();
        _settings.autoConnect = isAutoConnect();
    }
    (void) connect(this, &LinkConfiguration::nameChanged, this, [this](const QString &newName) {
        const QMutexLocker locker(&_mutex);
        _settings.name = newName;
    });
    (void) connect(this, &LinkConfiguration::autoConnectChanged, this, [this]() {
        const bool autoConnect = isAutoConnect();
        const QMutexLocker locker(&_mutex);
        _settings.autoConnect = autoConnect;
    });
}

QString SerialConfiguration::settingsTitle() const
{
    return tr("Serial Link Settings");
}

SerialConfiguration::PortSettings SerialConfiguration::portSettings() const
{
    const QMutexLocker locker(&_mutex);
    return _settings;
}

template<typename T>
T SerialConfiguration::_field(T PortSettings::*field) const
{
    const QMutexLocker locker(&_mutex);
    return _settings.*field;
}

// Stores under the lock and emits after releasing it, only when the value changes.
template<typename T>
void SerialConfiguration::_setField(T PortSettings::*field, const T &value, void (SerialConfiguration::*notify)())
{
    {
        const QMutexLocker locker(&_mutex);
        if (_settings.*field == value) {
            return;
        }
        _settings.*field = value;
    }
    emit (this->*notify)();
}

int SerialConfiguration::baud() const { return _field(&PortSettings::baud); }
void SerialConfiguration::setBaud(int baud) { _setField(&PortSettings::baud, baud, &SerialConfiguration::baudChanged); }

QSerialPort::DataBits SerialConfiguration::dataBits() const { return _field(&PortSettings::dataBits); }
void SerialConfiguration::setDataBits(QSerialPort::DataBits dataBits)
{
    _setField(&PortSettings::dataBits, dataBits, &SerialConfiguration::dataBitsChanged);
}

QSerialPort::FlowControl SerialConfiguration::flowControl() const { return _field(&PortSettings::flowControl); }
void SerialConfiguration::setFlowControl(QSerialPort::FlowControl flowControl)
{
    _setField(&PortSettings::flowControl, flowControl, &SerialConfiguration::flowControlChanged);
}

QSerialPort::StopBits SerialConfiguration::stopBits() const { return _field(&PortSettings::stopBits); }
void SerialConfiguration::setStopBits(QSerialPort::StopBits stopBits)
{
    _setField(&PortSettings::stopBits, stopBits, &SerialConfiguration::stopBitsChanged);
}

QSerialPort::Parity SerialConfiguration::parity() const { return _field(&PortSettings::parity); }
void SerialConfiguration::setParity(QSerialPort::Parity parity)
{
    _setField(&PortSettings::parity, parity, &SerialConfiguration::parityChanged);
}

bool SerialConfiguration::dtrForceLow() const { return _field(&PortSettings::dtrForceLow); }
void SerialConfiguration::setDtrForceLow(bool dtrForceLow)
{
    _setField(&PortSettings::dtrForceLow, dtrForceLow, &SerialConfiguration::dtrForceLowChanged);
}

QString SerialConfiguration::portName() const { return _field(&PortSettings::portName); }

QString SerialConfiguration::portDisplayName() const { return _field(&PortSettings::portDisplayName); }

bool SerialConfiguration::usbDirect() const
{
    const QMutexLocker locker(&_mutex);
    return _usbDirect;
}

void SerialConfiguration::setUsbDirect(bool usbDirect)
{
    {
        const QMutexLocker locker(&_mutex);
        if (_usbDirect == usbDirect) {
            return;
        }
        _usbDirect = usbDirect;
    }
    emit usbDirectChanged();
}

void SerialConfiguration::setPortName(const QString &name)
{
    const QString portName = name.trimmed();
    if (portName.isEmpty()) {
        return;
    }

    _setField(&PortSettings::portName, portName, &SerialConfiguration::portNameChanged);

    // Also when the name is unchanged: a port that has gone gets an empty display name.
    _setPortDisplayName(cleanPortDisplayName(portName));
}

void SerialConfiguration::_setPortDisplayName(const QString &portDisplayName)
{
    _setField(&PortSettings::portDisplayName, portDisplayName, &SerialConfiguration::portDisplayNameChanged);
}

QString SerialConfiguration::cleanPortDisplayName(const QString &name)
{
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &port : ports) {
        if (port.systemLocation() == name) {
            return port.portName();
        }
    }
    return QString();
}

QStringList SerialConfiguration::supportedBaudRates()
{
    static const QSet<qint32> fixedRates = {50,    75,    110,   134,    150,    200,    300,
                                            600,   1200,  1800,  2400,   4800,   9600,   19200,
                                            38400, 57600, 115200, 230400, 460800, 500000, 921600};

    QSet<qint32> rates = fixedRates;
    const QList<qint32> standardRates = QSerialPortInfo::standardBaudRates();
    for (const qint32 rate : standardRates) {
        rates.insert(rate);
    }

    QList<qint32> sorted(rates.cbegin(), rates.cend());
    std::sort(sorted.begin(), sorted.end());

    QStringList result;
    result.reserve(sorted.size());
    for (const qint32 rate : std::as_const(sorted)) {
        result.append(QString::number(rate));
    }
    return result;
}

void SerialConfiguration::copyFrom(const LinkConfiguration *source)
{
    LinkConfiguration::copyFrom(source);

    const auto *serialSource = qobject_cast<const SerialConfiguration *>(source);
    if (!serialSource) {
        qCWarning(SerialLinkLog) << "Internal error: cannot read SerialConfiguration from given source";
        return;
    }

    const PortSettings settings = serialSource->portSettings();
    setBaud(settings.baud);
    setDataBits(settings.dataBits);
    setFlowControl(settings.flowControl);
    setStopBits(settings.stopBits);
    setParity(settings.parity);
    setPortName(settings.portName);
    // The source's display name wins over the one derived from the ports present now.
    _setPortDisplayName(settings.portDisplayName);
    setUsbDirect(serialSource->usbDirect());
    setDtrForceLow(settings.dtrForceLow);
}

void SerialConfiguration::loadSettings(QSettings &settings, const QString &root)
{
    settings.beginGroup(root);

    setBaud(settings.value(QLatin1String(kBaudKey), baud()).toInt());
    setDataBits(static_cast<QSerialPort::DataBits>(
        settings.value(QLatin1String(kDataBitsKey), static_cast<int>(dataBits())).toInt()));
    setFlowControl(static_cast<QSerialPort::FlowControl>(
        settings.value(QLatin1String(kFlowControlKey), static_cast<int>(flowControl())).toInt()));
    setStopBits(static_cast<QSerialPort::StopBits>(
        settings.value(QLatin1String(kStopBitsKey), static_cast<int>(stopBits())).toInt()));
    setParity(static_cast<QSerialPort::Parity>(
        settings.value(QLatin1String(kParityKey), static_cast<int>(parity())).toInt()));
    setPortName(settings.value(QLatin1String(kPortNameKey), portName()).toString());
    _setPortDisplayName(settings.value(QLatin1String(kPortDisplayNameKey), portDisplayName()).toString());
    setDtrForceLow(settings.value(QLatin1String(kDtrForceLowKey), dtrForceLow()).toBool());

    settings.endGroup();
}

void SerialConfiguration::saveSettings(QSettings &settings, const QString &root) const
{
    const PortSettings current = portSettings();

    settings.beginGroup(root);
    settings.setValue(QLatin1String(kBaudKey), current.baud);
    settings.setValue(QLatin1String(kDataBitsKey), static_cast<int>(current.dataBits));
    settings.setValue(QLatin1String(kFlowControlKey), static_cast<int>(current.flowControl));
    settings.setValue(QLatin1String(kStopBitsKey), static_cast<int>(current.stopBits));
    settings.setValue(QLatin1String(kParityKey), static_cast<int>(current.parity));
    settings.setValue(QLatin1String(kPortNameKey), current.portName);
    settings.setValue(QLatin1String(kPortDisplayNameKey), current.portDisplayName);
    settings.setValue(QLatin1String(kDtrForceLowKey), current.dtrForceLow);
    settings.endGroup();
}

#include "moc_SerialConfiguration.cpp"
