#include "GlRendererContext.h"

#include "GstGlVideoBuffer.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QMutex>
#include <QtGui/QGuiApplication>
#include <QtGui/QOpenGLContext>

#include <gst/gl/x11/gstgldisplay_x11.h>

ZVR_LOGGING_CATEGORY_WITH_THRESHOLD(GlRendererLog, "Video.GStreamer.GlRenderer", QtInfoMsg)

namespace {

QMutex s_mutex; // guards s_display, s_context and s_lastOutcome
GstGLDisplay *s_display = nullptr;
GstGLContext *s_context = nullptr;
QString s_lastOutcome;

void clearLocked()
{
    GstGlVideoBuffer::setRendererContext(nullptr);
    if (s_context) {
        gst_object_unref(s_context);
        s_context = nullptr;
    }
    if (s_display) {
        gst_object_unref(s_display);
        s_display = nullptr;
    }
}

// A window that is shown again captures again: only a changed outcome is worth a line.
void report(const QString &outcome, bool informational)
{
    QMutexLocker locker(&s_mutex);
    if (outcome == s_lastOutcome) {
        return;
    }
    s_lastOutcome = outcome;
    if (informational) {
        qCInfo(GlRendererLog).noquote() << outcome;
    } else {
        qCWarning(GlRendererLog).noquote() << outcome;
    }
}

// Another renderer or windowing system is a setting, not a fault: only GStreamer failing to
// wrap or share a GLX context warns.
bool refuse(const QString &why, bool fault = true)
{
    report(QStringLiteral("GL zero-copy unavailable, video takes the CPU path: %1").arg(why), !fault);
    return false;
}

GstGLAPI apiOf(const QOpenGLContext *context)
{
    if (context->isOpenGLES()) {
        return GST_GL_API_GLES2;
    }
    return context->format().profile() == QSurfaceFormat::CoreProfile ? GST_GL_API_OPENGL3 : GST_GL_API_OPENGL;
}

} // namespace

bool GlRendererContext::capture(bool openGlRenderer)
{
    if (!openGlRenderer) {
        release();
        return refuse(QStringLiteral("the scene graph does not render with OpenGL"), false);
    }
    QOpenGLContext *qt = QOpenGLContext::currentContext();
    if (!qt) {
        return refuse(QStringLiteral("no GL context is current on the render thread"));
    }
    auto *glx = qt->nativeInterface<QNativeInterface::QGLXContext>();
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!glx || !x11 || !x11->display()) {
        return refuse(QStringLiteral("the renderer's context is not a GLX context on X11"), false);
    }
    GstGLDisplay *display = GST_GL_DISPLAY(gst_gl_display_x11_new_with_display(x11->display()));
    GstGLContext *wrapped = display ? gst_gl_context_new_wrapped(display, reinterpret_cast<guintptr>(glx->nativeContext()),
                                                                 GST_GL_PLATFORM_GLX, apiOf(qt))
                                    : nullptr;
    if (!wrapped) {
        if (display) {
            gst_object_unref(display);
        }
        return refuse(QStringLiteral("GStreamer cannot wrap the renderer's GLX context"));
    }
    // Activating a wrapped context only tells GStreamer which thread has it current.
    GError *error = nullptr;
    gst_gl_context_activate(wrapped, TRUE);
    const bool filled = gst_gl_context_fill_info(wrapped, &error);
    gst_gl_context_activate(wrapped, FALSE);

    // Every upload element makes a context of its own that shares with this one: try one now,
    // so that a driver refusing to share sends video down the CPU path instead of failing streams.
    bool sharing = false;
    if (filled) {
        GstGLContext *trial = gst_gl_context_new(display);
        sharing = trial && gst_gl_context_create(trial, wrapped, &error);
        if (trial) {
            gst_object_unref(trial);
        }
    }
    if (!sharing) {
        const QString why = error ? QString::fromUtf8(error->message) : QStringLiteral("no reason given");
        g_clear_error(&error);
        gst_object_unref(wrapped);
        gst_object_unref(display);
        return refuse(QStringLiteral("GStreamer cannot share the renderer's GL context (%1)").arg(why));
    }
    {
        QMutexLocker locker(&s_mutex);
        clearLocked();
        s_display = display;
        s_context = wrapped;
        GstGlVideoBuffer::setRendererContext(wrapped);
    }
    report(QStringLiteral("GL zero-copy available: decoded frames are uploaded in a GLX context shared with "
                          "the renderer's"),
           true);
    return true;
}

void GlRendererContext::release()
{
    QMutexLocker locker(&s_mutex);
    clearLocked();
}

bool GlRendererContext::shared()
{
    QMutexLocker locker(&s_mutex);
    return s_context != nullptr;
}

GstGLDisplay *GlRendererContext::display()
{
    QMutexLocker locker(&s_mutex);
    return s_display ? GST_GL_DISPLAY(gst_object_ref(s_display)) : nullptr;
}

GstGLContext *GlRendererContext::context()
{
    QMutexLocker locker(&s_mutex);
    return s_context ? GST_GL_CONTEXT(gst_object_ref(s_context)) : nullptr;
}
