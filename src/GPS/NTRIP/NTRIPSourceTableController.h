#pragma once

#include "NTRIPTransportConfig.h"

#include <QtCore/QObject>
#include <QtNetwork/QSslError>
#include <QtPositioning/QGeoCoordinate>
#include <QtQmlIntegration/qqmlintegration.h>

class NTRIPSourceTableModel;
class QAbstractListModel;
class QNetworkAccessManager;
class QNetworkReply;

// Downloads a caster's source table, keeps it for a minute and lists its mountpoints.
class NTRIPSourceTableController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(FetchStatus fetchStatus READ fetchStatus NOTIFY fetchStatusChanged)
    Q_PROPERTY(QString fetchError READ fetchError NOTIFY fetchErrorChanged)
    Q_PROPERTY(QAbstractListModel *mountpointModel READ mountpointModel NOTIFY mountpointModelChanged)

public:
    enum class FetchStatus { Idle, InProgress, Success, Error };
    Q_ENUM(FetchStatus)

    static constexpr qint64 kMaxTableBytes = 8 * 1024 * 1024;
    static constexpr qint64 kCacheMs = 60000;

    explicit NTRIPSourceTableController(QObject *parent = nullptr);
    ~NTRIPSourceTableController() override;

    void fetch(const NTRIPTransportConfig &config, const QGeoCoordinate &position);
    Q_INVOKABLE void selectMountpoint(const QString &mountpoint);

    FetchStatus fetchStatus() const { return _status; }
    QString fetchError() const { return _error; }
    QAbstractListModel *mountpointModel() const;
    NTRIPSourceTableModel *model() const { return _model; }

signals:
    void fetchStatusChanged();
    void fetchErrorChanged();
    void mountpointModelChanged();
    void mountpointSelected(const QString &mountpoint);
    // A self-signed caster certificate accepted for the first time, to be pinned.
    void certificatePinned(const QString &host, int port, const QString &fingerprint);
    // Credentials about to go to the caster without TLS.
    void plaintextCredentialsWarning();

private slots:
    void _onReplyFinished();

private:
    void _onSslErrors(const QList<QSslError> &errors);
    void _dropReply();
    void _fail(const QString &error);

    NTRIPSourceTableModel *_model = nullptr;
    QNetworkAccessManager *_network = nullptr;
    QNetworkReply *_reply = nullptr;
    bool _tooLarge = false;
    QString _certificateError;
    QGeoCoordinate _position;
    FetchStatus _status = FetchStatus::Idle;
    QString _error;
    qint64 _cacheTimeMs = 0;
    QString _identity;
    NTRIPTransportConfig _config;
};
