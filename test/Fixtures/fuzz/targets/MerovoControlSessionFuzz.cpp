// What the control session reads from the cloud: a towers reply for the radio configuration,
// and the same JSON as the arguments of a "towers:controls_updated" event and as a radio
// command's acknowledgement. The configuration always has the six keys, whatever came in.
#include "FuzzEnvironment.h"
#include "MerovoApiClient.h"
#include "MerovoApiResult.h"
#include "MerovoControlSession.h"
#include "MerovoSocketClient.h"
#include "OfflineNetworkManager.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QUrl>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
MerovoApiClient *s_api = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "MerovoControlSession");
    s_api = new MerovoApiClient(QUrl(QStringLiteral("http://127.0.0.1:9/api/v1/")));
    s_api->setNetworkAccessManager(new OfflineNetworkManager(s_api));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    MerovoApiClient &api = *s_api;
    static MerovoSocketClient socket(QUrl(QStringLiteral("ws://127.0.0.1:9/socket.io/")), QStringLiteral("org"));
    const QByteArray body = FuzzEnvironment::bytes(data, size);

    MerovoControlSession session(&api, &socket, nullptr, MerovoIdentifier<MerovoMongoIdTag>(QStringLiteral("mongo-a")),
                                 MerovoIdentifier<MerovoTowerIdTag>(QStringLiteral("tower-a")), QStringLiteral("user-1"),
                                 true, 10.0, nullptr, 1000);
    const QJsonObject config = session.radioConfigFrom(MerovoApiResult::parse(200, body));
    if (config.size() != 6 || !config.value(QStringLiteral("device")).isString()
        || !config.value(QStringLiteral("hw_protocol")).isString()) {
        abort();
    }

    const QJsonDocument document = QJsonDocument::fromJson(body);
    const QJsonArray arguments = document.isArray() ? document.array() : QJsonArray{document.object()};
    emit socket.eventReceived(QStringLiteral("towers:controls_updated"), arguments);
    emit socket.acknowledgementReceived(0, QStringLiteral("towers:hw_control"), QJsonValue(arguments));
    if (session.state() != MerovoControlSession::Spectator) {
        abort();
    }
    return 0;
}
