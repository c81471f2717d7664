#pragma once

#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkRequest>
#include <QtCore/QUrl>

// A network manager for targets whose clients must issue requests but never reach a server.
// Every request goes to a scheme no back end knows, so its reply fails on the calling thread.
// A real request would start the manager's own network thread, which keeps running while exit
// tears down Qt Network and then crashes.
class OfflineNetworkManager : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *data) override
    {
        QNetworkRequest offline(request);
        offline.setUrl(QUrl(QStringLiteral("offline:")));
        return QNetworkAccessManager::createRequest(operation, offline, data);
    }
};
