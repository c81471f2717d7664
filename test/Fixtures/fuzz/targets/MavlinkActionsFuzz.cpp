// The user's MAVLink actions files: the JSON bytes, then the actions list read from them.
#include "FuzzEnvironment.h"
#include "JsonParsing.h"
#include "MavlinkActionManager.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "MavlinkActions");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QJsonDocument document;
    QString errorString;
    if (!JsonParsing::isJsonFile(FuzzEnvironment::bytes(data, size), document, errorString) || !document.isObject()) {
        return 0;
    }
    QList<MavlinkAction::Data> actions;
    if (MavlinkActionManager::parseActions(document.object(), actions, errorString)) {
        for (const MavlinkAction::Data &action : std::as_const(actions)) {
            (void)action.label.size();
        }
    }
    return 0;
}
