#include "GStreamerTestEnvironment.h"
#include "GstGlVideoBuffer.h"
#include "GstHwPathTelemetry.h"
#include "HwVideoBufferFactory.h"
#include "TestWait.h"
#include "ZVRRhiCapture.h"

#include <QtCore/QRunnable>
#include <QtGui/QGuiApplication>
#include <QtGui/QOpenGLContext>
#include <QtGui/QOpenGLFunctions>
#include <QtGui/private/qrhi_p.h>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <gst/gl/gl.h>
#include <gst/gl/x11/gstgldisplay_x11.h>

#include <functional>

// GL memory whose context shares with Qt's renderer is shown from its own textures: the
// frame's texture names become the QRhi textures, a recycled set is reused, and the cache of
// recently seen names keeps eight. Runs on Qt Quick's render thread of a real X display, with
// a GstGLContext wrapped around the window's own context.
class VideoSinkGlImportTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void importsReusesAndForgets();

private:
    // Runs job on the render thread with the window's context current.
    bool _onRenderThread(const std::function<void()> &job);

    std::unique_ptr<QQuickWindow> _window;
    GstGLContext *_wrapped = nullptr;
    GstGLDisplay *_display = nullptr;
};

namespace {

struct GlFrame
{
    GLuint textures[2] = {};
    GstSample *sample = nullptr;
};

const GstVideoInfo &glInfo()
{
    static const GstVideoInfo info = GStreamerTestEnvironment::videoInfo(GST_VIDEO_FORMAT_NV12, 64, 48);
    return info;
}

QVideoFrameFormat glFormat()
{
    return QVideoFrameFormat(QSize(64, 48), QVideoFrameFormat::Format_NV12);
}

// An NV12 frame in GL memory wrapping two textures made in the current (Qt's) context.
GlFrame makeGlFrame(GstGLContext *context)
{
    GlFrame frame;
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    gl->glGenTextures(2, frame.textures);
    GstBuffer *buffer = gst_buffer_new();
    GstGLMemoryAllocator *allocator = gst_gl_memory_allocator_get_default(context);
    gsize offsets[GST_VIDEO_MAX_PLANES] = {};
    gint strides[GST_VIDEO_MAX_PLANES] = {};
    gsize offset = 0;
    for (guint plane = 0; plane < 2; ++plane) {
        gl->glBindTexture(GL_TEXTURE_2D, frame.textures[plane]);
        const int width = plane ? 32 : 64;
        const int height = plane ? 24 : 48;
        const GLenum format = plane ? 0x8227 /* GL_RG */ : 0x1903 /* GL_RED */;
        const GLenum internal = plane ? 0x822B /* GL_RG8 */ : 0x8229 /* GL_R8 */;
        gl->glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, format, GL_UNSIGNED_BYTE, nullptr);
        GstGLVideoAllocationParams *params = gst_gl_video_allocation_params_new_wrapped_texture(
            context, nullptr, &glInfo(), plane, nullptr, GST_GL_TEXTURE_TARGET_2D,
            plane ? GST_GL_RG : GST_GL_RED, frame.textures[plane], nullptr, nullptr);
        auto *memory = reinterpret_cast<GstMemory *>(gst_gl_base_memory_alloc(GST_GL_BASE_MEMORY_ALLOCATOR(allocator),
                                                     reinterpret_cast<GstGLAllocationParams *>(params)));
        gst_gl_allocation_params_free(reinterpret_cast<GstGLAllocationParams *>(params));
        offsets[plane] = offset;
        strides[plane] = GST_VIDEO_INFO_PLANE_STRIDE(&glInfo(), plane);
        offset += gst_memory_get_sizes(memory, nullptr, nullptr);
        gst_buffer_append_memory(buffer, memory);
    }
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    gst_object_unref(allocator);
    gst_buffer_add_video_meta_full(buffer, GST_VIDEO_FRAME_FLAG_NONE, GST_VIDEO_FORMAT_NV12, 64, 48, 2, offsets,
                                   strides);
    GstCaps *caps = gst_caps_from_string("video/x-raw(memory:GLMemory),format=NV12,width=64,height=48");
    frame.sample = gst_sample_new(buffer, caps, nullptr, nullptr);
    gst_caps_unref(caps);
    gst_buffer_unref(buffer);
    return frame;
}

quint64 glReuses()
{
    return GstHwPathTelemetry::counters(HwVideoBufferPath::GL).textureReuses.load();
}

} // namespace

void VideoSinkGlImportTest::initTestCase()
{
    QVERIFY(GStreamerTestEnvironment::init());
    QVERIFY2(QGuiApplication::platformName() == QStringLiteral("xcb"), "runs on a virtual X display");
    _window = std::make_unique<QQuickWindow>();
    _window->resize(64, 48);
    _window->show();
    QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
    QRhi *rhi = nullptr;
    QVERIFY(_onRenderThread([&] { rhi = ZVRRhiCapture::rhiOf(_window.get()); }));
    QVERIFY(rhi);
    QCOMPARE(rhi->backend(), QRhi::OpenGLES2);

    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QVERIFY(x11);
    _display = GST_GL_DISPLAY(gst_gl_display_x11_new_with_display(x11->display()));
    QVERIFY(_onRenderThread([&] {
        auto *glx = QOpenGLContext::currentContext()->nativeInterface<QNativeInterface::QGLXContext>();
        if (!glx) {
            return;
        }
        _wrapped = gst_gl_context_new_wrapped(_display, reinterpret_cast<guintptr>(glx->nativeContext()),
                                              GST_GL_PLATFORM_GLX, GST_GL_API_OPENGL);
        gst_gl_context_activate(_wrapped, TRUE);
        gst_gl_context_fill_info(_wrapped, nullptr);
    }));
    QVERIFY2(_wrapped, "Qt renders through GLX");
}

void VideoSinkGlImportTest::cleanupTestCase()
{
    GstGlVideoBuffer::setRendererContext(nullptr);
    if (_wrapped) {
        _onRenderThread([this] { gst_gl_context_activate(_wrapped, FALSE); });
        gst_object_unref(_wrapped);
    }
    if (_display) {
        gst_object_unref(_display);
    }
    _window.reset();
}

bool VideoSinkGlImportTest::_onRenderThread(const std::function<void()> &job)
{
    std::atomic<bool> done{false};
    _window->scheduleRenderJob(QRunnable::create([&] {
                                   job();
                                   done.store(true);
                               }),
                               QQuickWindow::BeforeSynchronizingStage);
    _window->update();
    return TestWait::until([&] { return done.load(); });
}

void VideoSinkGlImportTest::importsReusesAndForgets()
{
    QRhi *rhi = nullptr;
    QVERIFY(_onRenderThread([&] { rhi = ZVRRhiCapture::rhiOf(_window.get()); }));

    QStringList failures;
    auto check = [&failures](bool ok, const QString &what) {
        if (!ok) {
            failures.append(what);
        }
    };
    QVERIFY(_onRenderThread([&] {
        // Not shared with the renderer: no GL route.
        GlFrame frame = makeGlFrame(_wrapped);
        HwVideoBufferPath path;
        const quint64 refused =
            GstHwPathTelemetry::fallbacks(HwVideoBufferPath::GL, HwFallbackReason::ImportUnsupported).load();
        check(!makeHwVideoBuffer(frame.sample, glInfo(), glFormat(), {true}, path, nullptr), "unshared route");
        check(GstHwPathTelemetry::fallbacks(HwVideoBufferPath::GL, HwFallbackReason::ImportUnsupported).load()
                  == refused + 1,
              "unshared counted");

        GstGlVideoBuffer::setRendererContext(_wrapped);
        HwResolvedPathCache cache;
        std::unique_ptr<GstHwVideoBuffer> buffer =
            makeHwVideoBuffer(frame.sample, glInfo(), glFormat(), {true}, path, &cache);
        check(buffer && path == HwVideoBufferPath::GL && cache.valid, "shared route");
        if (!buffer) {
            return;
        }
        std::unique_ptr<QVideoFrameTextures> none;
        std::unique_ptr<QVideoFrameTextures> textures = buffer->mapTextures(*rhi, none);
        check(textures != nullptr, "import");
        if (!textures) {
            return;
        }
        check(textures->texture(0) && textures->texture(1) && !textures->texture(2), "two planes");
        check(textures->texture(0)->nativeTexture().object == frame.textures[0], "plane 0 is the decoder's texture");
        check(textures->texture(1)->nativeTexture().object == frame.textures[1], "plane 1 is the decoder's texture");
        check(textures->texture(1)->pixelSize() == QSize(32, 24), "chroma plane size");
        check(buffer->sample() != nullptr, "the buffer keeps its sample for a second map");
        std::unique_ptr<QVideoFrameTextures> second = buffer->mapTextures(*rhi, none);
        check(second && second->texture(0)->nativeTexture().object == frame.textures[0], "mapped again");
        second.reset();

        // The same textures in the next frame: the set is taken over as it is.
        const quint64 reuses = glReuses();
        std::unique_ptr<GstHwVideoBuffer> again =
            makeHwVideoBuffer(frame.sample, glInfo(), glFormat(), {true}, path, &cache);
        QVideoFrameTextures *previous = textures.get();
        std::unique_ptr<QVideoFrameTextures> reused = again->mapTextures(*rhi, textures);
        check(reused.get() == previous && !textures, "set reused");
        check(glReuses() == reuses + 1, "reuse counted");

        // Nine other texture sets: the first of them is forgotten, the last still known.
        std::vector<GlFrame> others;
        for (int i = 0; i < 9; ++i) {
            others.push_back(makeGlFrame(_wrapped));
            std::unique_ptr<QVideoFrameTextures> old;
            check(GstGlVideoBuffer(others.back().sample, glInfo(), glFormat()).mapTextures(*rhi, old) != nullptr,
                  QStringLiteral("import %1").arg(i));
        }
        const quint64 beforeReturn = glReuses();
        std::unique_ptr<QVideoFrameTextures> old;
        check(GstGlVideoBuffer(others.front().sample, glInfo(), glFormat()).mapTextures(*rhi, old) != nullptr,
              "evicted set imports again");
        check(glReuses() == beforeReturn, "evicted set counts no reuse");
        check(GstGlVideoBuffer(others.back().sample, glInfo(), glFormat()).mapTextures(*rhi, old) != nullptr,
              "recent set imports");
        check(glReuses() == beforeReturn + 1, "recent set counts a reuse");

        QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
        reused.reset();
        for (GlFrame &f : others) {
            gst_sample_unref(f.sample);
            gl->glDeleteTextures(2, f.textures);
        }
        gst_sample_unref(frame.sample);
        gl->glDeleteTextures(2, frame.textures);
    }));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral(", "))));
    QVERIFY(GstHwPathTelemetry::counters(HwVideoBufferPath::GL).glGpuWaits.load() >= 1);
}

QTEST_MAIN(VideoSinkGlImportTest)
#include "VideoSinkGlImportTest.moc"
