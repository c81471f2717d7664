#include "NTRIPHttpTransport.h"

#include "NMEAUtils.h"
#include "ZVRLoggingCategory.h"
#include "ZVRNetworkHelper.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>
#include <QtNetwork/QSslSocket>
#include <QtNetwork/QTcpSocket>

ZVR_LOGGING_CATEGORY(NTRIPHttpTransportLog, "GPS.NTRIPHttpTransport")

namespace {
// A chunk-size line longer than this is not chunked coding.
constexpr qsizetype kMaxChunkLine = 64;
} // namespace

NTRIPHttpTransport::NTRIPHttpTransport(const NTRIPTransportConfig &config, QObject *parent,
                                       NTRIPTransportTimings timings)
    : NTRIPTransport(parent)
    , _config(config)
    , _timings(timings)
{
    const QList<int> whitelist = NTRIPTransportConfig::parseWhitelist(_config.whitelist);
    _parser.setWhitelist(whitelist);
    qCDebug(NTRIPHttpTransportLog) << "RTCM message filter:" << whitelist;
    if (whitelist.isEmpty()) {
        qCDebug(NTRIPHttpTransportLog) << "Message filter empty; all RTCM message IDs will be forwarded.";
    }
    _connectTimer.setSingleShot(true);
    _connectTimer.setInterval(_timings.connectTimeout);
    connect(&_connectTimer, &QTimer::timeout, this, &NTRIPHttpTransport::_onConnectionTimeout);
    _dataWatchdog.setSingleShot(true);
    _dataWatchdog.setInterval(_timings.dataWatchdog);
    connect(&_dataWatchdog, &QTimer::timeout, this, &NTRIPHttpTransport::_onDataWatchdog);
}

NTRIPHttpTransport::~NTRIPHttpTransport()
{
    stop();
}

void NTRIPHttpTransport::start()
{
    _stopped = false;
    if (_socket) {
        qCWarning(NTRIPHttpTransportLog) << "Socket already exists, aborting connect";
        return;
    }
    qCDebug(NTRIPHttpTransportLog).nospace() << "connectToHost " << _config.host << ":" << _config.port
                                             << " mount=" << _config.mountpoint;
    _handshakeDone = false;
    _answer.clear();
    _parser.reset();
    _chunked = false;
    _chunkState = ChunkState::Size;
    _chunkLine.clear();
    _chunkRemaining = 0;

    QSslSocket *sslSocket = nullptr;
    if (_config.useTls) {
        sslSocket = new QSslSocket(this);
        connect(sslSocket, &QSslSocket::sslErrors, this, &NTRIPHttpTransport::_onSslErrors);
        _socket = sslSocket;
    } else {
        _socket = new QTcpSocket(this);
    }
    _socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    _socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    _socket->setReadBufferSize(0);
    connect(_socket, &QAbstractSocket::errorOccurred, this, &NTRIPHttpTransport::_onSocketError);
    connect(_socket, &QAbstractSocket::disconnected, this, &NTRIPHttpTransport::_onDisconnected);
    connect(_socket, &QIODevice::readyRead, this, &NTRIPHttpTransport::_handleRtcmData);
    if (sslSocket) {
        connect(sslSocket, &QSslSocket::encrypted, this, &NTRIPHttpTransport::_sendHttpRequest);
        sslSocket->connectToHostEncrypted(_config.host, static_cast<quint16>(_config.port));
    } else {
        connect(_socket, &QAbstractSocket::connected, this, &NTRIPHttpTransport::_sendHttpRequest);
        _socket->connectToHost(_config.host, static_cast<quint16>(_config.port));
    }
    // Runs until the caster's answer is accepted, so a caster that never answers is noticed.
    _connectTimer.start();
}

void NTRIPHttpTransport::stop()
{
    _stopped = true;
    _connectTimer.stop();
    _dataWatchdog.stop();
    if (_socket) {
        _socket->disconnect(this);
        _socket->disconnectFromHost();
        _socket->close();
        _socket->deleteLater();
        _socket = nullptr;
    }
    emit finished();
}

void NTRIPHttpTransport::setWhitelist(const QList<int> &ids)
{
    _parser.setWhitelist(ids);
}

void NTRIPHttpTransport::sendNMEA(const QByteArray &sentence)
{
    if (_stopped || !_socket || _socket->state() != QAbstractSocket::ConnectedState) {
        return;
    }
    const QByteArray repaired = NMEAUtils::repairChecksum(sentence);
    qCDebug(NTRIPHttpTransportLog) << "Sent NMEA:" << repaired.trimmed();
    _socket->write(repaired);
}

void NTRIPHttpTransport::_sendHttpRequest()
{
    if (!_socket || _stopped) {
        return;
    }
    if (_config.mountpoint.isEmpty()) {
        qCWarning(NTRIPHttpTransportLog) << "No mountpoint configured, connecting without RTCM stream request";
        _connectTimer.stop();
        _handshakeDone = true;
        emit connected();
        // Whatever the caster sends is the stream: it must keep sending.
        _dataWatchdog.start();
    } else {
        qCDebug(NTRIPHttpTransportLog) << "Sending HTTP request";
        QByteArray request = "GET /" + _config.mountpoint.toUtf8() + " HTTP/1.1\r\n";
        request += "Host: " + _config.host.toUtf8() + "\r\n";
        request += "Ntrip-Version: Ntrip/2.0\r\n";
        request += "User-Agent: NTRIP Zelvaro/1.0\r\n";
        const bool credentials = !_config.username.isEmpty() || !_config.password.isEmpty();
        if (credentials) {
            request += "Authorization: Basic "
                + ZVRNetworkHelper::createBasicAuthCredentials(_config.username, _config.password).toUtf8() + "\r\n";
        }
        request += "\r\n";
        if (credentials && !_config.useTls) {
            qCWarning(NTRIPHttpTransportLog) << "Sending credentials without TLS — data is not encrypted";
            emit plaintextCredentialsWarning();
        }
        _socket->write(request);
        qCDebug(NTRIPHttpTransportLog) << "HTTP request sent for mount:" << _config.mountpoint;
    }
    if (_socket) {
        qCDebug(NTRIPHttpTransportLog) << "Socket connected" << "local" << _socket->localAddress() << ":"
                                       << _socket->localPort() << "-> peer" << _socket->peerAddress() << ":"
                                       << _socket->peerPort();
    }
}

void NTRIPHttpTransport::_onConnectionTimeout()
{
    if (_stopped) {
        return;
    }
    qCWarning(NTRIPHttpTransportLog) << "Connection timeout";
    emit error(NTRIPErrors::NTRIPError::ConnectionTimeout, QStringLiteral("Connection timeout"));
}

void NTRIPHttpTransport::_onDataWatchdog()
{
    if (_stopped) {
        return;
    }
    const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(_timings.dataWatchdog).count();
    qCWarning(NTRIPHttpTransportLog) << "No data received for" << seconds << "seconds";
    emit error(NTRIPErrors::NTRIPError::DataWatchdog, tr("No data received for %1 seconds").arg(seconds));
}

QString NTRIPHttpTransport::certificateFingerprint(const QSslCertificate &certificate)
{
    return QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex());
}

void NTRIPHttpTransport::_onSslErrors(const QList<QSslError> &errors)
{
    auto *sslSocket = qobject_cast<QSslSocket *>(_socket);
    if (!sslSocket || _stopped) {
        return;
    }
    QStringList texts;
    QList<QSslError> selfSigned;
    bool otherKind = false;
    for (const QSslError &e : errors) {
        qCWarning(NTRIPHttpTransportLog) << "TLS error:" << e.errorString();
        texts.append(e.errorString());
        if (e.error() == QSslError::SelfSignedCertificate || e.error() == QSslError::SelfSignedCertificateInChain) {
            selfSigned.append(e);
        } else {
            otherKind = true;
        }
    }
    const auto refuse = [this, sslSocket](const QString &detail) {
        _stopped = true;
        _connectTimer.stop();
        _dataWatchdog.stop();
        emit error(NTRIPErrors::NTRIPError::SslError, detail);
        sslSocket->abort();
    };
    if (otherKind) {
        refuse(texts.join(QStringLiteral("; ")));
        return;
    }
    if (!_config.allowSelfSignedCerts) {
        qCWarning(NTRIPHttpTransportLog)
            << "Rejecting self-signed certificate (enable 'Accept self-signed certificates' to allow)";
        refuse(tr("Self-signed certificate rejected. Enable 'Accept self-signed certificates' in NTRIP settings to allow."));
        return;
    }
    const QSslCertificate certificate =
        selfSigned.first().certificate().isNull() ? sslSocket->peerCertificate() : selfSigned.first().certificate();
    const QString fingerprint = certificateFingerprint(certificate);
    const QString pinned = _config.pinnedFingerprint();
    if (!pinned.isEmpty() && pinned != fingerprint) {
        qCWarning(NTRIPHttpTransportLog) << "Self-signed certificate differs from the pinned one for"
                                         << _config.host << _config.port;
        refuse(tr("The caster's self-signed certificate has changed (SHA-256 %1). Turn 'Accept self-signed "
                  "certificates' off and on again to trust the new certificate.")
                   .arg(fingerprint));
        return;
    }
    qCWarning(NTRIPHttpTransportLog) << "Accepting self-signed certificate (user opted in)";
    sslSocket->ignoreSslErrors(selfSigned);
    if (pinned.isEmpty()) {
        emit certificatePinned(fingerprint);
    }
}

void NTRIPHttpTransport::_onSocketError()
{
    if (_stopped || !_socket) {
        return;
    }
    _connectTimer.stop();
    const QAbstractSocket::SocketError code = _socket->error();
    QString detail = _socket->errorString();
    if (code == QAbstractSocket::RemoteHostClosedError && !_handshakeDone && !_config.mountpoint.isEmpty()) {
        detail += QStringLiteral(" (peer closed before HTTP response; check mountpoint and credentials)");
    }
    qCWarning(NTRIPHttpTransportLog) << "Socket error code:" << code << " msg:" << detail;
    emit error(NTRIPErrors::NTRIPError::SocketError, detail);
}

void NTRIPHttpTransport::_onDisconnected()
{
    if (_stopped || !_socket) {
        return;
    }
    _connectTimer.stop();
    QString reason = plainCasterText(QString::fromUtf8(_socket->readAll()));
    if (reason.isEmpty()) {
        reason = QStringLiteral("Server disconnected");
    }
    const qint64 since = _acceptedAtMs > 0 ? QDateTime::currentMSecsSinceEpoch() - _acceptedAtMs : -1;
    qCWarning(NTRIPHttpTransportLog) << "Disconnected:" << "reason=" << reason << "ms_since_200=" << since;
    emit error(NTRIPErrors::NTRIPError::ServerDisconnected, reason);
}

NTRIPHttpTransport::StatusLine NTRIPHttpTransport::parseStatusLine(const QString &line)
{
    static const QRegularExpression pattern(QStringLiteral("^\\S+\\s+(\\d{3})(?:\\s+(.*))?$"));
    StatusLine result;
    const QRegularExpressionMatch match = pattern.match(line.trimmed());
    if (!match.hasMatch()) {
        return result;
    }
    result.code = match.captured(1).toInt();
    result.reason = match.captured(2).trimmed();
    result.valid = true;
    return result;
}

QString NTRIPHttpTransport::plainCasterText(const QString &text)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    static const QRegularExpression controls(QStringLiteral("[\\x00-\\x1f\\x7f]"));
    QString plain = text.left(500);
    plain.remove(tags);
    plain.replace(controls, QStringLiteral(" "));
    return plain.simplified().left(kMaxCasterText);
}

void NTRIPHttpTransport::_handleRtcmData()
{
    if (_stopped || !_socket) {
        return;
    }
    if (!_handshakeDone) {
        _handleHttpResponse();
        if (_stopped || !_handshakeDone || !_socket || _socket->bytesAvailable() <= 0) {
            return;
        }
    }
    const QByteArray data = _socket->readAll();
    if (!data.isEmpty()) {
        _dataWatchdog.start();
        qCDebug(NTRIPHttpTransportLog) << "rx bytes:" << data.size();
        _feedBody(data);
    }
}

void NTRIPHttpTransport::_accept(const QByteArray &trailing)
{
    _connectTimer.stop();
    _acceptedAtMs = QDateTime::currentMSecsSinceEpoch();
    _handshakeDone = true;
    emit connected();
    _dataWatchdog.start();
    _answer.clear();
    if (!trailing.isEmpty() && !_stopped) {
        qCDebug(NTRIPHttpTransportLog) << "Processing trailing data:" << trailing.size() << "bytes";
        _feedBody(trailing);
    }
}

void NTRIPHttpTransport::_reject(NTRIPErrors::NTRIPError code, const QString &detail)
{
    _answer.clear();
    _connectTimer.stop();
    emit error(code, detail);
}

void NTRIPHttpTransport::_handleHttpResponse()
{
    if (_answer.size() >= kMaxHeaderBytes) {
        qCWarning(NTRIPHttpTransportLog) << "HTTP response header too large, dropping";
        _reject(NTRIPErrors::NTRIPError::HeaderTooLarge, tr("HTTP response header too large"));
        return;
    }
    _answer += _socket->read(kMaxHeaderBytes - _answer.size());
    if (_answer.isEmpty()) {
        return;
    }
    const qsizetype headerEnd = _answer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        const qsizetype lineEnd = _answer.indexOf("\r\n");
        if (lineEnd >= 1) {
            const QString line = QString::fromUtf8(_answer.left(lineEnd));
            const StatusLine status = parseStatusLine(line);
            if (line.startsWith(QStringLiteral("ICY "), Qt::CaseInsensitive) && status.valid && status.code >= 200
                && status.code <= 299) {
                qCDebug(NTRIPHttpTransportLog) << "NTRIP v1 ICY response:" << line;
                _accept(_answer.mid(lineEnd + 2));
                return;
            }
        }
        if (_answer.size() >= kMaxHeaderBytes) {
            qCWarning(NTRIPHttpTransportLog) << "HTTP response header too large, dropping";
            _reject(NTRIPErrors::NTRIPError::HeaderTooLarge, tr("HTTP response header too large"));
        }
        return;
    }

    const QString header = QString::fromUtf8(_answer.left(headerEnd));
    qCDebug(NTRIPHttpTransportLog) << "HTTP response received:" << header.left(200);
    const QStringList lines = header.split(QLatin1Char('\n'));
    StatusLine status;
    for (const QString &line : lines) {
        status = parseStatusLine(line);
        if (status.valid) {
            break;
        }
    }
    if (!status.valid) {
        qCWarning(NTRIPHttpTransportLog) << "No HTTP status line found in response. First line:"
                                         << lines.first().left(120);
        _reject(NTRIPErrors::NTRIPError::InvalidHttpResponse, tr("Invalid HTTP response from caster"));
        return;
    }
    const QByteArray body = _answer.mid(headerEnd + 4);
    if (status.code >= 200 && status.code <= 299) {
        qCDebug(NTRIPHttpTransportLog) << "HTTP" << status.code << status.reason;
        static const QRegularExpression chunked(QStringLiteral("^\\s*transfer-encoding\\s*:.*\\bchunked\\b"),
                                                QRegularExpression::CaseInsensitiveOption
                                                    | QRegularExpression::MultilineOption);
        _chunked = header.contains(chunked);
        qCDebug(NTRIPHttpTransportLog) << "HTTP handshake complete" << (_chunked ? "(chunked)" : "");
        _accept(body);
        return;
    }

    const QString bodyText = QString::fromUtf8(body).trimmed();
    if (status.code == 401) {
        qCWarning(NTRIPHttpTransportLog) << "Authentication failed:" << status.reason;
        _reject(NTRIPErrors::NTRIPError::AuthFailed, tr("Authentication failed (401): check username and password"));
        return;
    }
    qCWarning(NTRIPHttpTransportLog) << "HTTP error" << status.code << status.reason << "body:" << bodyText.left(200);
    const QString reason = plainCasterText(status.reason);
    QString detail = reason.isEmpty() ? tr("HTTP %1").arg(status.code) : tr("HTTP %1: %2").arg(status.code).arg(reason);
    const QString cleaned = plainCasterText(bodyText);
    if (!cleaned.isEmpty()) {
        detail += QStringLiteral(" — ") + cleaned;
    }
    _reject(NTRIPErrors::NTRIPError::HttpError, detail);
}

void NTRIPHttpTransport::_feedBody(const QByteArray &data)
{
    if (!_chunked) {
        _parseRtcm(data);
        return;
    }
    QByteArray payload;
    qsizetype i = 0;
    while (i < data.size()) {
        switch (_chunkState) {
        case ChunkState::Size: {
            const char c = data.at(i++);
            if (c != '\n') {
                _chunkLine.append(c);
                if (_chunkLine.size() > kMaxChunkLine) {
                    qCWarning(NTRIPHttpTransportLog) << "Chunk size line too long";
                    _parseRtcm(payload);
                    _reject(NTRIPErrors::NTRIPError::InvalidHttpResponse, tr("Invalid chunked data from caster"));
                    _stopped = true;
                    return;
                }
                break;
            }
            const QByteArray sizeText = _chunkLine.split(';').first().trimmed();
            _chunkLine.clear();
            bool ok = false;
            _chunkRemaining = sizeText.toLongLong(&ok, 16);
            if (!ok || _chunkRemaining < 0) {
                qCWarning(NTRIPHttpTransportLog) << "Invalid chunk size";
                _parseRtcm(payload);
                _reject(NTRIPErrors::NTRIPError::InvalidHttpResponse, tr("Invalid chunked data from caster"));
                _stopped = true;
                return;
            }
            _chunkState = _chunkRemaining == 0 ? ChunkState::Trailer : ChunkState::Data;
            break;
        }
        case ChunkState::Data: {
            const qsizetype take = qMin<qsizetype>(_chunkRemaining, data.size() - i);
            payload.append(data.constData() + i, take);
            i += take;
            _chunkRemaining -= take;
            if (_chunkRemaining == 0) {
                _chunkState = ChunkState::DataEnd;
            }
            break;
        }
        case ChunkState::DataEnd:
            if (data.at(i++) == '\n') {
                _chunkState = ChunkState::Size;
            }
            break;
        case ChunkState::Trailer:
            i = data.size();
            break;
        }
    }
    _parseRtcm(payload);
}

void NTRIPHttpTransport::_parseRtcm(const QByteArray &data)
{
    if (_stopped) {
        return;
    }
    for (const char c : data) {
        if (!_parser.addByte(static_cast<uint8_t>(c))) {
            continue;
        }
        const int id = _parser.messageId();
        if (!_parser.validateCrc()) {
            qCWarning(NTRIPHttpTransportLog) << "RTCM CRC mismatch, dropping message id" << id;
        } else if (!_parser.isWhitelisted(id)) {
            qCDebug(NTRIPHttpTransportLog) << "Ignoring RTCM" << id;
        } else {
            const QByteArray frame = _parser.frame();
            qCDebug(NTRIPHttpTransportLog) << "RTCM packet id" << id << "len" << frame.size();
            emit RTCMDataUpdate(frame, id);
        }
        _parser.reset();
    }
}

#include "moc_NTRIPHttpTransport.cpp"
