#include "ADSBTCPLink.h"

#include "ZVRLoggingCategory.h"

#include <QtNetwork/QTcpSocket>

#include <utility>

ZVR_LOGGING_CATEGORY(ADSBTCPLinkLog, "ADSB.ADSBTCPLink")

namespace {
constexpr double kFeetToMetres = 0.3048;
constexpr double kKnotsToMetresPerSecond = 0.514444;
constexpr double kFeetPerMinuteToMetresPerSecond = 0.00508;
} // namespace

ADSBTCPLink::ADSBTCPLink(const QString &hostAddress, quint16 port, QObject *parent)
    : QObject(parent)
    , _hostAddress(hostAddress)
    , _port(port)
    , _socket(new QTcpSocket(this))
{
    connect(_socket, &QTcpSocket::readyRead, this, &ADSBTCPLink::_readBytes);
    connect(_socket, &QTcpSocket::errorOccurred, this, &ADSBTCPLink::_socketError);
    if (ADSBTCPLinkLog().isDebugEnabled()) {
        connect(_socket, &QTcpSocket::stateChanged, this, &ADSBTCPLink::_socketStateChanged);
    }
}

bool ADSBTCPLink::init()
{
    if (_hostAddress.isEmpty()) {
        return false;
    }
    _pending.clear();
    _discarding = false;
    _overlongWarned = false;
    _socket->connectToHost(_hostAddress, _port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    return true;
}

void ADSBTCPLink::_readBytes()
{
    while (_socket && _socket->bytesAvailable() > 0) {
        const QByteArray chunk = _socket->readAll();
        qsizetype start = 0;
        while (start < chunk.size()) {
            const qsizetype end = chunk.indexOf('\n', start);
            const qsizetype stop = end < 0 ? chunk.size() : end + 1;
            if (!_discarding) {
                _pending.append(chunk.constData() + start, stop - start);
                if (_pending.size() > kMaxLineBytes) {
                    _startDiscarding();
                }
            }
            start = stop;
            if (end >= 0) {
                if (_discarding) {
                    _discarding = false; // the over-long line ends here
                } else {
                    _parseLine(QString::fromLocal8Bit(std::exchange(_pending, QByteArray())));
                }
            }
        }
    }
}

void ADSBTCPLink::_startDiscarding()
{
    _pending.clear();
    _discarding = true;
    if (!std::exchange(_overlongWarned, true)) {
        qCWarning(ADSBTCPLinkLog) << "Discarding SBS-1 lines longer than" << kMaxLineBytes << "bytes from"
                                  << _hostAddress << _port;
    }
}

void ADSBTCPLink::_parseLine(const QString &line)
{
    if (const std::optional<ADSB::VehicleInfo_t> info = parseLine(line)) {
        emit adsbVehicleUpdate(*info);
    }
}

std::optional<ADSB::VehicleInfo_t> ADSBTCPLink::parseLine(const QString &line)
{
    if (line.size() < 5 || !line.startsWith(QLatin1String("MSG"))) {
        return std::nullopt;
    }
    const QChar typeChar = line.at(4);
    if (typeChar < QLatin1Char('0') || typeChar > QLatin1Char('9')) {
        qCDebug(ADSBTCPLinkLog) << "ADSB Invalid message type" << -1;
        return std::nullopt;
    }
    const int type = typeChar.unicode() - '0';
    if (type == 2 || type > 6) {
        return std::nullopt;
    }
    qCDebug(ADSBTCPLinkLog) << "ADSB SBS-1" << line;

    const QStringList fields = line.split(QLatin1Char(','));
    if (fields.size() < 5) {
        return std::nullopt;
    }
    bool ok = false;
    const quint32 icao = fields.at(4).toUInt(&ok, 16);
    if (!ok) {
        return std::nullopt;
    }
    ADSB::VehicleInfo_t info;
    info.icaoAddress = icao;

    switch (type) {
    case 1:
    case 5:
    case 6: {
        if (fields.size() < 11) {
            return std::nullopt;
        }
        const QString callsign = fields.at(10).trimmed();
        if (callsign.isEmpty()) {
            return std::nullopt;
        }
        info.callsign = callsign;
        info.availableInfo = ADSB::HasCallsign;
        return info;
    }
    case 3: {
        if (fields.size() < 20) {
            return std::nullopt;
        }
        QString altitudeText = fields.at(11);
        if (altitudeText.endsWith(QLatin1Char('H'))) {
            altitudeText.chop(1);
        }
        bool altOk = false;
        bool latOk = false;
        bool lonOk = false;
        bool alertOk = false;
        const int altitudeFeet = altitudeText.toInt(&altOk);
        const double lat = fields.at(14).toDouble(&latOk);
        const double lon = fields.at(15).toDouble(&lonOk);
        const int alert = fields.at(19).toInt(&alertOk);
        if (!altOk || !latOk || !lonOk || !alertOk) {
            return std::nullopt;
        }
        if (qAbs(lat) <= 1e-12 && qAbs(lon) <= 1e-12) {
            return std::nullopt;
        }
        info.coordinate = QGeoCoordinate(lat, lon, altitudeFeet * kFeetToMetres);
        info.alert = alert == 1;
        info.availableInfo = ADSB::HasLocation | ADSB::HasAltitude | ADSB::HasAlert;
        return info;
    }
    case 4: {
        if (fields.size() < 14) {
            return std::nullopt;
        }
        bool trackOk = false;
        bool speedOk = false;
        const double track = fields.at(13).toDouble(&trackOk);
        const double speed = fields.at(12).toDouble(&speedOk);
        if (!trackOk || !speedOk) {
            return std::nullopt;
        }
        info.heading = track;
        info.velocity = speed * kKnotsToMetresPerSecond;
        info.availableInfo = ADSB::HasHeading | ADSB::HasVelocity;
        if (fields.size() >= 17) {
            bool rateOk = false;
            const double rate = fields.at(16).toDouble(&rateOk);
            if (rateOk) {
                info.verticalVel = rate * kFeetPerMinuteToMetresPerSecond;
                info.availableInfo |= ADSB::HasVerticalVel;
            }
        }
        return info;
    }
    default: // type 0
        return std::nullopt;
    }
}

void ADSBTCPLink::_socketError(QAbstractSocket::SocketError error)
{
    const QString text = _socket->errorString();
    qCDebug(ADSBTCPLinkLog) << error << text;
    emit errorOccurred(text, false);
}

void ADSBTCPLink::_socketStateChanged(QAbstractSocket::SocketState state)
{
    switch (state) {
    case QAbstractSocket::UnconnectedState:
        qCDebug(ADSBTCPLinkLog) << "ADSB Socket disconnected";
        break;
    case QAbstractSocket::ConnectingState:
        qCDebug(ADSBTCPLinkLog) << "ADSB Socket connecting...";
        break;
    case QAbstractSocket::ConnectedState:
        qCDebug(ADSBTCPLinkLog) << "ADSB Socket connected";
        break;
    case QAbstractSocket::ClosingState:
        qCDebug(ADSBTCPLinkLog) << "ADSB Socket closing...";
        break;
    default:
        break;
    }
}

#include "moc_ADSBTCPLink.cpp"
