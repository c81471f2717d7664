#include "GstContextBridge.h"

#include "GstContextBridgeRegistry.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QMutex>

namespace {

bool listsType(const GstContextBridge::BridgeVTable &table, const char *type)
{
    for (int i = 0; i < table.contextTypeCount; ++i) {
        if (g_strcmp0(table.contextTypes[i], type) == 0) {
            return true;
        }
    }
    return false;
}

GstContext *provideContext(const GstContextBridge::BridgeVTable &table, void *userData, const char *type)
{
    GstObject *object = nullptr;
    {
        QMutexLocker locker(table.mutex(userData));
        if (table.isReady(userData)) {
            object = table.objectFor(userData, type);
        }
    }
    if (!object) {
        return nullptr;
    }
    GstContext *context = table.makeContext(userData, type, object);
    gst_object_unref(object);
    return context;
}

} // namespace

GstBusSyncReply GstContextBridge::handleSyncMessage(const BridgeVTable &table, void *userData, GstMessage *message)
{
    if (!message || GST_MESSAGE_TYPE(message) != GST_MESSAGE_NEED_CONTEXT) {
        return GST_BUS_PASS;
    }
    const gchar *type = nullptr;
    if (!gst_message_parse_context_type(message, &type) || !type || !listsType(table, type)) {
        return GST_BUS_PASS;
    }
    GstElement *element = GST_MESSAGE_SRC(message) && GST_IS_ELEMENT(GST_MESSAGE_SRC(message))
        ? GST_ELEMENT(GST_MESSAGE_SRC(message))
        : nullptr;
    if (!element) {
        return GST_BUS_PASS;
    }
    GstContext *context = provideContext(table, userData, type);
    if (!context) {
        return GST_BUS_PASS;
    }
    gst_element_set_context(element, context);
    gst_context_unref(context);
    if (table.onProvided) {
        table.onProvided(userData, element, type);
    } else if (table.category(userData).isDebugEnabled()) {
        gchar *name = gst_object_get_name(GST_OBJECT(element));
        qCDebug(table.category(userData)) << "Provided" << table.name << type << "context to" << name;
        g_free(name);
    }
    gst_mini_object_unref(GST_MINI_OBJECT_CAST(message));
    return GST_BUS_DROP;
}

bool GstContextBridge::answerContextQuery(const BridgeVTable &table, void *userData, GstQuery *query)
{
    if (!query || GST_QUERY_TYPE(query) != GST_QUERY_CONTEXT) {
        return false;
    }
    const gchar *type = nullptr;
    if (!gst_query_parse_context_type(query, &type) || !type || !listsType(table, type)) {
        return false;
    }
    GstContext *context = provideContext(table, userData, type);
    if (!context) {
        return false;
    }
    gst_query_set_context(query, context);
    gst_context_unref(context);
    return true;
}

void GstContextBridge::registerBridge(const QLoggingCategory &category, const char *name,
                                      GstBusSyncReply (*handler)(GstMessage *), void (*reset)())
{
    const int handlerIndex = GstContextBridgeRegistry::registerBridgeHandler(handler);
    const int resetIndex = GstContextBridgeRegistry::registerResetCallback(reset);
    if ((handlerIndex < 0 || resetIndex < 0) && category.isWarningEnabled()) {
        qCWarning(category) << name << "bridge registration incomplete (registry full); GPU path inactive";
    }
}
