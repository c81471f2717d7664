#include "NTRIPSourceTableController.h"

#include "NTRIPHttpTransport.h"
#include "NTRIPSourceTableModel.h"
#include "ZVRLoggingCategory.h"
#include "ZVRNetworkHelper.h"

#include <QtCore/QDateTime>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

ZVR_LOGGING_CATEGORY(NTRIPSourceTableControllerLog, "GPS.NTRIPSourceTableController")

NTRIPSourceTableController::NTRIPSourceTableController(QObject *parent)
    : QObject(parent)
    , _model(new NTRIPSourceTableModel(this))
    , _network(ZVRNetworkHelper::createNetworkManager(this))
{
}

NTRIPSourceTableController::~NTRIPSourceTableController()
{
    _dropReply();
}

QAbstractListModel *NTRIPSourceTableController::mountpointModel() const
{
    return _model;
}

void NTRIPSourceTableController::selectMountpoint(const QString &mountpoint)
{
    emit mountpointSelected(mountpoint);
}

void NTRIPSourceTableController::_dropReply()
{
    if (!_reply) {
        return;
    }
    _reply->disconnect(this);
    ZVRNetworkHelper::abortReply(_reply);
    _reply->deleteLater();
    _reply = nullptr;
}

void NTRIPSourceTableController::fetch(const NTRIPTransportConfig &config, const QGeoCoordinate &position)
{
    const QString identity = config.casterIdentity();
    if (_status == FetchStatus::InProgress && identity == _identity) {
        return;
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (_model->count() > 0 && _cacheTimeMs != 0 && identity == _identity && now - _cacheTimeMs <= kCacheMs - 1) {
        qCDebug(NTRIPSourceTableControllerLog) << "Source table cache hit, age:" << now - _cacheTimeMs << "ms";
        _status = FetchStatus::Success;
        emit fetchStatusChanged();
        return;
    }
    const QString invalid = config.validationError();
    if (!invalid.isEmpty()) {
        _fail(invalid);
        return;
    }
    _dropReply();
    _position = position;
    _identity = identity;
    _config = config;
    _status = FetchStatus::InProgress;
    _error.clear();
    _certificateError.clear();
    emit fetchStatusChanged();

    QUrl url;
    url.setScheme(config.useTls ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(config.host, QUrl::DecodedMode);
    url.setPort(config.port);
    url.setPath(QStringLiteral("/"));
    QNetworkRequest request(url);
    ZVRNetworkHelper::RequestConfig options;
    options.timeoutMs = 10000;
    options.allowHttp2 = false;
    options.allowCache = false;
    options.userAgent = QStringLiteral("ZVR-NTRIP");
    ZVRNetworkHelper::configureRequest(request, options);
    request.setRawHeader("Ntrip-Version", "Ntrip/2.0");
    if (!config.username.isEmpty() || !config.password.isEmpty()) {
        ZVRNetworkHelper::setBasicAuth(request,
                                       ZVRNetworkHelper::createBasicAuthCredentials(config.username, config.password));
        if (!config.useTls) {
            emit plaintextCredentialsWarning();
        }
    }
    _tooLarge = false;
    _reply = _network->get(request);
    connect(_reply, &QNetworkReply::sslErrors, this, &NTRIPSourceTableController::_onSslErrors);
    connect(_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (received >= kMaxTableBytes && _reply) {
            _tooLarge = true;
            _reply->abort();
        }
    });
    connect(_reply, &QNetworkReply::finished, this, &NTRIPSourceTableController::_onReplyFinished);
}

void NTRIPSourceTableController::_onSslErrors(const QList<QSslError> &errors)
{
    if (!_reply || !_config.allowSelfSignedCerts || errors.isEmpty()) {
        return;
    }
    for (const QSslError &e : errors) {
        const bool selfSignedKind =
            e.error() == QSslError::SelfSignedCertificate || e.error() == QSslError::SelfSignedCertificateInChain;
        const bool untrustedSelfSigned = (e.error() == QSslError::UnableToGetLocalIssuerCertificate
                                          || e.error() == QSslError::UnableToVerifyFirstCertificate
                                          || e.error() == QSslError::CertificateUntrusted)
            && !e.certificate().isNull() && e.certificate().isSelfSigned();
        if (!selfSignedKind && !untrustedSelfSigned) {
            return;
        }
    }
    const QSslCertificate certificate =
        errors.first().certificate().isNull() ? _reply->sslConfiguration().peerCertificate() : errors.first().certificate();
    const QString fingerprint = NTRIPHttpTransport::certificateFingerprint(certificate);
    const QString pinned = _config.pinnedFingerprint();
    if (!pinned.isEmpty() && pinned != fingerprint) {
        _certificateError = tr("The caster's self-signed certificate has changed (SHA-256 %1). Turn 'Accept "
                               "self-signed certificates' off and on again to trust the new certificate.")
                                .arg(fingerprint);
        return;
    }
    _reply->ignoreSslErrors(errors);
    if (pinned.isEmpty()) {
        emit certificatePinned(_config.host, _config.port, fingerprint);
    }
}

void NTRIPSourceTableController::_onReplyFinished()
{
    if (!_reply) {
        return;
    }
    QString error;
    QString body;
    if (_tooLarge) {
        error = tr("Source table too large (exceeds %1 MB)").arg(kMaxTableBytes / (1024 * 1024));
    } else if (!_certificateError.isEmpty()) {
        error = _certificateError;
    } else if (_reply->error() != QNetworkReply::NoError) {
        error = ZVRNetworkHelper::errorMessage(_reply);
    } else {
        body = QString::fromUtf8(_reply->readAll());
    }
    _dropReply();
    if (error.isEmpty() && !body.contains(QStringLiteral("ENDSOURCETABLE"))) {
        error = tr("Response does not contain a valid source table");
    }
    if (!error.isEmpty()) {
        qCWarning(NTRIPSourceTableControllerLog) << "Source table fetch failed:" << error;
        _fail(error);
        return;
    }
    _model->parseSourceTable(body);
    _cacheTimeMs = QDateTime::currentMSecsSinceEpoch();
    if (_position.isValid()) {
        _model->updateDistances(_position);
    }
    _status = FetchStatus::Success;
    emit fetchStatusChanged();
    emit mountpointModelChanged();
}

void NTRIPSourceTableController::_fail(const QString &error)
{
    _cacheTimeMs = 0;
    _model->clear();
    _error = error;
    _status = FetchStatus::Error;
    emit fetchErrorChanged();
    emit fetchStatusChanged();
}

#include "moc_NTRIPSourceTableController.cpp"
