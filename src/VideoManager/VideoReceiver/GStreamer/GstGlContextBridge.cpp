#include "GstGlContextBridge.h"

#include "GlRendererContext.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QMutex>
#include <QtGui/QOpenGLContext>

#include <gst/gl/gl.h>

ZVR_LOGGING_CATEGORY(GstGlBridgeLog, "Video.GStreamer.HwBuffers.GstGlBridge")

namespace {

struct GlBridgeState
{
    QMutex mutex;
    bool retryLatch = false;
    int retryCount = 0;
};

GlBridgeState &glBridge()
{
    static GlBridgeState state;
    return state;
}

const char *const kGlContextTypes[] = {GST_GL_DISPLAY_CONTEXT_TYPE, "gst.gl.app_context"};

const QLoggingCategory &glCategory(void *) { return GstGlBridgeLog(); }
QMutex *glMutex(void *) { return &glBridge().mutex; }

bool glIsReady(void *)
{
    if (GlRendererContext::shared()) {
        return true;
    }
    GlBridgeState &s = glBridge();
    if (s.retryLatch) {
        return false;
    }
    s.retryLatch = true;
    if (QOpenGLContext::globalShareContext()) {
        qCInfo(GstGlBridgeLog) << "GL bridge inactive: the renderer's GL context is not shared";
        return false;
    }
    const int n = s.retryCount++;
    if (n < GstGlContextBridge::kMaxAttempts) {
        s.retryLatch = false;
        qCInfo(GstGlBridgeLog) << "globalShareContext() is null — Qt GL not initialized yet"
                               << "(attempt" << n + 1 << "/" << GstGlContextBridge::kMaxAttempts << ")";
    } else {
        qCWarning(GstGlBridgeLog) << "globalShareContext() still null after" << GstGlContextBridge::kMaxAttempts
                                  << "retries; GL bridge giving up";
    }
    return false;
}

GstObject *glObjectFor(void *, const char *type)
{
    if (g_strcmp0(type, GST_GL_DISPLAY_CONTEXT_TYPE) == 0) {
        return GST_OBJECT_CAST(GlRendererContext::display());
    }
    return GST_OBJECT_CAST(GlRendererContext::context());
}

GstContext *glMakeContext(void *, const char *type, GstObject *object)
{
    if (g_strcmp0(type, GST_GL_DISPLAY_CONTEXT_TYPE) == 0) {
        GstContext *context = gst_context_new(GST_GL_DISPLAY_CONTEXT_TYPE, TRUE);
        gst_context_set_gl_display(context, GST_GL_DISPLAY(object));
        return context;
    }
    GstContext *context = gst_context_new("gst.gl.app_context", TRUE);
    GstStructure *s = gst_context_writable_structure(context);
    gst_structure_set(s, "context", GST_TYPE_GL_CONTEXT, object, nullptr);
    return context;
}

const GstContextBridge::BridgeVTable kGlTable = {
    "GL", kGlContextTypes, 2, glCategory, glMutex, glIsReady, glObjectFor, glMakeContext, nullptr,
};

} // namespace

const GstContextBridge::BridgeVTable &GstGlContextBridge::table()
{
    return kGlTable;
}

GstBusSyncReply GstGlContextBridge::handleSyncMessage(GstMessage *message)
{
    return GstContextBridge::handleSyncMessage(kGlTable, nullptr, message);
}

void GstGlContextBridge::registerAtStartUp()
{
    GstContextBridge::registerBridge(GstGlBridgeLog(), "GL", &GstGlContextBridge::handleSyncMessage,
                                     &GstGlContextBridge::reset);
}

void GstGlContextBridge::reset()
{
    GlBridgeState &s = glBridge();
    QMutexLocker locker(&s.mutex);
    s.retryLatch = false;
    s.retryCount = 0;
    qCDebug(GstGlBridgeLog) << "GL bridge reset";
}

void GstGlContextBridge::rearm()
{
    GlBridgeState &s = glBridge();
    QMutexLocker locker(&s.mutex);
    if (s.retryLatch && s.retryCount > GstGlContextBridge::kMaxAttempts) {
        s.retryLatch = false;
        s.retryCount = 0;
        qCInfo(GstGlBridgeLog) << "GL bridge rearm: clearing exhausted retry latch";
    }
}
