#pragma once

#include <gst/gst.h>

class QLoggingCategory;
class QMutex;

// Answers GStreamer's need-context messages and context queries from a table of functions
// that one bridge (one graphics API) provides.
namespace GstContextBridge {

struct BridgeVTable
{
    const char *name;
    const char *const *contextTypes;
    int contextTypeCount;
    const QLoggingCategory &(*category)(void *userData);
    QMutex *(*mutex)(void *userData);
    // Called with the mutex held.
    bool (*isReady)(void *userData);
    // A new reference, or null; called with the mutex held.
    GstObject *(*objectFor)(void *userData, const char *contextType);
    // Called without the mutex.
    GstContext *(*makeContext)(void *userData, const char *contextType, GstObject *object);
    void (*onProvided)(void *userData, GstElement *element, const char *contextType);
};

GstBusSyncReply handleSyncMessage(const BridgeVTable &table, void *userData, GstMessage *message);
bool answerContextQuery(const BridgeVTable &table, void *userData, GstQuery *query);
void registerBridge(const QLoggingCategory &category, const char *name, GstBusSyncReply (*handler)(GstMessage *),
                    void (*reset)());

} // namespace GstContextBridge
