#include "ESP8266ComponentController.h"

#include "Fact.h"
#include "ParameterManager.h"
#include "Vehicle.h"
#include "VehicleTypes.h"

#include <QtCore/QtEndian>
#include <QtNetwork/QHostAddress>

#include <algorithm>

ZVR_LOGGING_CATEGORY(ESP8266ComponentControllerLog, "AutoPilotPlugins.ESP8266ComponentController")

namespace {
constexpr int kTextParts = 4;
constexpr int kTextBytes = 16;
const int kBaudRates[] = {57600, 115200, 230400, 460800, 921600};
} // namespace

ESP8266ComponentController::ESP8266ComponentController(QObject *parent)
    : FactPanelController(parent)
{
    for (int channel = 1; channel <= 11; channel++) {
        _channels.append(QString::number(channel));
    }
    for (int rate : kBaudRates) {
        _baudRates.append(QString::number(rate));
    }

    _baudRate = _requiredFact(QStringLiteral("UART_BAUDRATE"));
    _version = _requiredFact(QStringLiteral("SW_VER"));
    for (int part = 1; part <= kTextParts; part++) {
        _ssid.append(_requiredFact(QStringLiteral("WIFI_SSID%1").arg(part)));
    }
    for (int part = 1; part <= kTextParts; part++) {
        _password.append(_requiredFact(QStringLiteral("WIFI_PASSWORD%1").arg(part)));
    }
    for (int part = 1; part <= kTextParts; part++) {
        _ssidSta.append(_optionalFact(QStringLiteral("WIFI_SSIDSTA%1").arg(part)));
        _passwordSta.append(_optionalFact(QStringLiteral("WIFI_PWDSTA%1").arg(part)));
    }

    if (vehicle()) {
        connect(vehicle(), &Vehicle::mavCommandResult, this, &ESP8266ComponentController::_mavCommandResult);
    }
    // Every part announces a new text: a text that keeps its last part (a short one) would
    // otherwise never be shown again after it changed.
    for (int part = 0; part < kTextParts; part++) {
        if (_ssid.at(part)) {
            connect(_ssid.at(part), &Fact::valueChanged, this, &ESP8266ComponentController::_ssidChanged);
        }
        if (_password.at(part)) {
            connect(_password.at(part), &Fact::valueChanged, this, &ESP8266ComponentController::_passwordChanged);
        }
    }
    if (_baudRate) {
        connect(_baudRate, &Fact::valueChanged, this, &ESP8266ComponentController::_baudChanged);
    }
    if (_version) {
        connect(_version, &Fact::valueChanged, this, &ESP8266ComponentController::_versionChanged);
    }
}

Fact *ESP8266ComponentController::_requiredFact(const QString &name)
{
    return getParameterFact(kComponentId, name); // reports a missing one
}

Fact *ESP8266ComponentController::_optionalFact(const QString &name)
{
    return parameterExists(kComponentId, name) ? getParameterFact(kComponentId, name) : nullptr;
}

QString ESP8266ComponentController::version() const
{
    if (!_version) {
        return QString();
    }
    const uint value = _version->rawValue().toUInt();
    return QStringLiteral("%1.%2.%3").arg(value >> 24).arg((value >> 16) & 0xFF).arg(value & 0xFFFF);
}

QString ESP8266ComponentController::wifiIPAddress()
{
    if (_ipAddress.isEmpty()) {
        if (parameterExists(kComponentId, QStringLiteral("WIFI_IPADDRESS"))) {
            const quint32 value = getParameterFact(kComponentId, QStringLiteral("WIFI_IPADDRESS"))->rawValue().toUInt();
            // The first octet is in the lowest byte.
            _ipAddress = QHostAddress(qbswap(value)).toString();
        } else {
            _ipAddress = QString::fromLatin1(kDefaultAddress);
        }
    }
    return _ipAddress;
}

QString ESP8266ComponentController::unpackText(const QList<quint32> &parts)
{
    QByteArray bytes;
    for (quint32 part : parts) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.append(char((part >> shift) & 0xFF));
        }
    }
    const qsizetype end = bytes.indexOf('\0');
    return QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
}

QList<quint32> ESP8266ComponentController::packText(const QString &text)
{
    QByteArray bytes = text.toUtf8().left(kTextBytes);
    bytes.append(QByteArray(kTextBytes - bytes.size(), '\0'));
    QList<quint32> parts;
    for (int part = 0; part < kTextParts; part++) {
        quint32 value = 0;
        for (int byte = 0; byte < 4; byte++) {
            value |= quint32(quint8(bytes.at(part * 4 + byte))) << (byte * 8);
        }
        parts.append(value);
    }
    return parts;
}

QString ESP8266ComponentController::_readText(const QList<Fact *> &facts) const
{
    QList<quint32> parts;
    for (Fact *fact : facts) {
        if (!fact) {
            return QString();
        }
        parts.append(fact->rawValue().toUInt());
    }
    return unpackText(parts);
}

void ESP8266ComponentController::_writeText(const QList<Fact *> &facts, const QString &text)
{
    if (facts.contains(nullptr)) {
        return;
    }
    const QList<quint32> parts = packText(text);
    for (int part = 0; part < kTextParts; part++) {
        facts.at(part)->setRawValue(parts.at(part));
    }
}

QString ESP8266ComponentController::wifiSSID() const
{
    return _readText(_ssid);
}

QString ESP8266ComponentController::wifiPassword() const
{
    return _readText(_password);
}

QString ESP8266ComponentController::wifiSSIDSta() const
{
    return _readText(_ssidSta);
}

QString ESP8266ComponentController::wifiPasswordSta() const
{
    return _readText(_passwordSta);
}

void ESP8266ComponentController::setWifiSSID(const QString &id)
{
    _writeText(_ssid, id);
}

void ESP8266ComponentController::setWifiPassword(const QString &password)
{
    _writeText(_password, password);
}

void ESP8266ComponentController::setWifiSSIDSta(const QString &id)
{
    _writeText(_ssidSta, id);
}

void ESP8266ComponentController::setWifiPasswordSta(const QString &password)
{
    _writeText(_passwordSta, password);
}

int ESP8266ComponentController::baudIndex() const
{
    if (!_baudRate) {
        return 0;
    }
    const int rate = _baudRate->rawValue().toInt();
    for (int index = 0; index < 4; index++) {
        if (kBaudRates[index] == rate) {
            return index;
        }
    }
    return 4;
}

void ESP8266ComponentController::setBaudIndex(int index)
{
    if (!_baudRate || index < 0 || index == baudIndex()) {
        return;
    }
    _baudRate->setRawValue(kBaudRates[std::min(index, 4)]);
}

void ESP8266ComponentController::_setWait(WaitType waitType)
{
    _waitType = waitType;
    emit busyChanged();
}

void ESP8266ComponentController::reboot()
{
    _setWait(WaitReboot);
    if (vehicle()) {
        vehicle()->sendCommand(VehicleCommand::commandLong(MAV_CMD_PREFLIGHT_REBOOT_SHUTDOWN)
                                   .to(kComponentId)
                                   .params(0.0f, 1.0f));
    }
    qCDebug(ESP8266ComponentControllerLog) << "_reboot()";
}

void ESP8266ComponentController::restoreDefaults()
{
    _setWait(WaitRestore);
    if (vehicle()) {
        vehicle()->sendCommand(VehicleCommand::commandLong(MAV_CMD_PREFLIGHT_STORAGE).to(kComponentId).params(2.0f));
    }
    qCDebug(ESP8266ComponentControllerLog) << "_restoreDefaults()";
}

void ESP8266ComponentController::_mavCommandResult(int vehicleId, int component, int command, int result, int failureCode)
{
    Q_UNUSED(vehicleId);
    if (component != kComponentId) {
        return;
    }
    const bool pending = (command == MAV_CMD_PREFLIGHT_REBOOT_SHUTDOWN && _waitType == WaitReboot)
                         || (command == MAV_CMD_PREFLIGHT_STORAGE && _waitType == WaitRestore);
    if (result != MAV_RESULT_ACCEPTED) {
        qCWarning(ESP8266ComponentControllerLog) << "ESP8266ComponentController command" << command << "rejected.";
        // A final refusal or no answer at all ends the wait, else the restart button stays
        // disabled; a refused duplicate leaves the first request waiting.
        if (pending && result != MAV_RESULT_IN_PROGRESS && failureCode != VehicleTypes::MavCmdResultFailureDuplicateCommand) {
            _setWait(WaitNone);
        }
        return;
    }
    if (!pending) {
        return;
    }
    _setWait(WaitNone);
    qCDebug(ESP8266ComponentControllerLog) << "_commandAck for" << command;
    if (command == MAV_CMD_PREFLIGHT_STORAGE && vehicle()) {
        vehicle()->parameterManager()->refreshAllParameters(kComponentId);
    }
}

void ESP8266ComponentController::_ssidChanged(QVariant)
{
    emit wifiSSIDChanged();
}

void ESP8266ComponentController::_passwordChanged(QVariant)
{
    emit wifiPasswordChanged();
}

void ESP8266ComponentController::_baudChanged(QVariant)
{
    emit baudIndexChanged();
}

void ESP8266ComponentController::_versionChanged(QVariant)
{
    emit versionChanged();
}

#include "moc_ESP8266ComponentController.cpp"
