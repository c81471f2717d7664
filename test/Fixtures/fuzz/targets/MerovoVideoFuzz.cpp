// The cloud's replies and socket events about a terminal's video, as the video provider
// and the extra-streams list read them: the first byte picks the reply or event, the rest
// is its JSON. Neither may crash, and a published address carries exactly one token.
#include "FuzzEnvironment.h"
#include "MerovoAdditionalVideoStreams.h"
#include "MerovoApiClient.h"
#include "MerovoSocketClient.h"
#include "MerovoVideoProvider.h"
#include "OfflineNetworkManager.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QUrlQuery>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
MerovoApiClient *s_api = nullptr;
MerovoSocketClient *s_socket = nullptr;

const char *const kEvents[] = {
    "towers:state",
    "towers:video_publish_started",
    "tower:additional_video_is_publishing",
    "tower:additional_video_stopped",
    "towers:additional_video_play_error",
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "MerovoVideo");
    // Requests go nowhere, and no event loop runs them.
    s_api = new MerovoApiClient(QUrl(QStringLiteral("http://127.0.0.1:9/api/v1/")));
    s_api->setNetworkAccessManager(new OfflineNetworkManager(s_api));
    s_socket = new MerovoSocketClient(QUrl(QStringLiteral("ws://127.0.0.1:9/socket.io/")), QStringLiteral("org"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    const uint8_t selector = data[0];
    const QByteArray body = FuzzEnvironment::bytes(data + 1, size - 1);
    const MerovoIdentifier<MerovoTowerIdTag> tower(QStringLiteral("tower-a"));
    {
        MerovoVideoProvider provider(s_api, s_socket, QUrl(QStringLiteral("rtsp://127.0.0.1:8554/r?vt=x")),
                                     QUrl(QStringLiteral("wheps://127.0.0.1:8889")),
                                     MerovoIdentifier<MerovoMongoIdTag>(QStringLiteral("m")), tower, nullptr, 1000, 2000);
        MerovoAdditionalVideoStreams streams(s_socket, QUrl(QStringLiteral("rtsp://127.0.0.1:8554")), tower);
        provider.setAccess(true, true);
        streams.setCanOperate(true);
        const QJsonDocument document = QJsonDocument::fromJson(body);
        const QJsonValue json = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
        switch (selector % 4) {
        case 0:
            provider.refreshStatus();
            emit s_api->mediaStreamsFetched(MerovoApiResult::parse(200, body));
            emit s_api->videoTokenFetched(MerovoApiResult::parse(200, "{\"status\":\"ok\"}"), QString::fromUtf8(body));
            break;
        case 1:
            // Without a configuration the stop fetches it from the terminal list.
            provider.disableVideo();
            emit s_api->towersFetched(MerovoApiResult::parse(200, body));
            break;
        case 2:
            streams.setTerminalStreams(json.toArray());
            streams.setTerminalStreams(json.toArray());
            break;
        default:
            streams.setTerminalStreams(QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("cam2")}}});
            emit s_socket->eventReceived(QString::fromLatin1(kEvents[(selector / 4) % 5]),
                                         json.isArray() ? json.toArray() : QJsonArray{json});
            break;
        }
        const QUrl url = provider.streamUrl();
        if (!url.isEmpty() && QUrlQuery(url).allQueryItemValues(QStringLiteral("vt")).size() != 1) {
            abort();
        }
        for (int row = 0; row < streams.rowCount(); ++row) {
            const QUrl media = streams.data(streams.index(row), MerovoAdditionalVideoStreams::MediaUrlRole).toUrl();
            if (!media.isEmpty() && QUrlQuery(media).allQueryItemValues(QStringLiteral("vt")).size() != 1) {
                abort();
            }
        }
    }
    s_api->cancelInFlight();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
