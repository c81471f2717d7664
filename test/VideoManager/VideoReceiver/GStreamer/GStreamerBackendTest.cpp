#include "../../../Settings/SettingsTestSupport.h"
#include "GStreamer.h"
#include "GStreamerEnvironment.h"
#include "GStreamerHelpers.h"
#include "GStreamerLogging.h"
#include "GStreamerTestEnvironment.h"
#include "SettingsManager.h"
#include "VideoBackend.h"
#include "VideoSettings.h"
#include "ZVRQVideoSinkController.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

// Compiled apart from its batch: the group entry must still replace main().
#include "ZvrTestMain.h"

#include <memory>

namespace {

// Puts back the variables a preparation may change.
class SavedEnvironment
{
public:
    SavedEnvironment()
    {
        for (const char *name : kNames) {
            _values.append(qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
        }
    }
    ~SavedEnvironment()
    {
        for (int i = 0; i < int(std::size(kNames)); ++i) {
            if (_values.at(i)) {
                qputenv(kNames[i], *_values.at(i));
            } else {
                qunsetenv(kNames[i]);
            }
        }
    }

private:
    static constexpr const char *kNames[] = { "PYTHONPATH", "PYTHONNOUSERSITE", "GST_PLUGIN_PATH", "GST_PLUGIN_PATH_1_0",
                                              "GST_PLUGIN_SYSTEM_PATH", "GST_PLUGIN_SYSTEM_PATH_1_0", "GST_PLUGIN_SCANNER",
                                              "GST_PLUGIN_SCANNER_1_0", "GST_REGISTRY_FORK",
                                              "GST_REGISTRY_REUSE_PLUGIN_SCANNER", "SSL_CERT_FILE" };
    QList<std::optional<QByteArray>> _values;
};

bool makeFile(const QString &path, bool executable)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write("#!/bin/sh\n");
    file.close();
    const QFile::Permissions read = QFile::ReadOwner | QFile::WriteOwner;
    return file.setPermissions(executable ? read | QFile::ExeOwner : read);
}

} // namespace

// The back end's start-up: environment for a private runtime, log routing, plugin
// verification, the sink bin built from the settings and its binding to a VideoOutput.
class GStreamerBackendTest : public QObject
{
    Q_OBJECT

private slots:
    void environment_data();
    void environment();
    void invalidEnvironmentRefusesBeforeGStreamer();
    void initializeRegistersTheSinks();
    void glibLogsRoutedMaskedAndFlagged();
    void debugLevelClamped();
    void decoderFamilies();
    void createSinkFromSettings();
    void twoAttachmentsLeaveOneController();
    // Last: a plugin taken out of the registry leaves its elements out when it comes back.
    void missingPluginsNamedInOneLine();
};

void GStreamerBackendTest::environment_data()
{
    QTest::addColumn<QStringList>("files"); // relative to the folder above the application's; "+x" marks executable
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<bool>("scannerSet");
    QTest::newRow("system runtime") << QStringList{} << true << false << false;
    QTest::newRow("system folder beside bin is not ours") << QStringList{ "lib/gstreamer-1.0/libx.so" } << true << false << false;
    QTest::newRow("private plugins") << QStringList{ "lib/zelvaro/gstreamer-1.0/libx.so" } << true << true << false;
    QTest::newRow("scanner not executable")
        << QStringList{ "lib/zelvaro/gstreamer-1.0/libx.so", "libexec/zelvaro/gst-plugin-scanner" } << true << true << false;
    QTest::newRow("scanner executable")
        << QStringList{ "lib/zelvaro/gstreamer-1.0/libx.so", "libexec/zelvaro/gst-plugin-scanner+x" } << true << true << true;
    QTest::newRow("scanner without plugins") << QStringList{ "libexec/zelvaro/gst-plugin-scanner+x" } << false << false << false;
}

void GStreamerBackendTest::environment()
{
    QFETCH(QStringList, files);
    QFETCH(bool, valid);
    QFETCH(bool, applied);
    QFETCH(bool, scannerSet);
    SavedEnvironment saved;
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("bin")));
    for (QString file : files) {
        const bool executable = file.endsWith(QLatin1String("+x"));
        file.remove(QLatin1String("+x"));
        QVERIFY(makeFile(QDir(root.path()).filePath(file), executable));
    }
    qputenv("PYTHONPATH", "/home/user/python");
    qputenv("GST_PLUGIN_PATH", "/home/user/plugins");

    const GStreamer::Environment::ValidationResult result =
        GStreamer::Environment::prepareEnvironment(QDir(root.path()).filePath(QStringLiteral("bin")));
    QCOMPARE(result.valid, valid);
    QCOMPARE(result.errorMessage.isEmpty(), valid);
    QCOMPARE(qEnvironmentVariableIsSet("PYTHONPATH"), !applied);
    const QString plugins = QDir(root.path()).filePath(QStringLiteral("lib/zelvaro/gstreamer-1.0"));
    QCOMPARE(qEnvironmentVariable("GST_PLUGIN_PATH"), applied ? plugins : QStringLiteral("/home/user/plugins"));
    if (applied) {
        QCOMPARE(qEnvironmentVariable("GST_PLUGIN_SYSTEM_PATH_1_0"), plugins);
        QCOMPARE(qgetenv("GST_REGISTRY_FORK"), QByteArray("no"));
        QCOMPARE(qgetenv("PYTHONNOUSERSITE"), QByteArray("1"));
        QCOMPARE(qEnvironmentVariableIsSet("GST_PLUGIN_SCANNER"), scannerSet);
    }
}

void GStreamerBackendTest::invalidEnvironmentRefusesBeforeGStreamer()
{
    LogCapture log;
    QVERIFY(!GStreamer::initialize({}, { false, QStringLiteral("broken runtime") }));
    QCOMPARE(log.count(QStringLiteral("Invalid GStreamer environment configuration:")), 1);
    QCOMPARE(log.count(QStringLiteral("broken runtime")), 1);
}

void GStreamerBackendTest::initializeRegistersTheSinks()
{
    QVERIFY(GStreamerTestEnvironment::init());
    QVERIFY(GStreamer::initialize({ QStringLiteral("test") }, {}));
    for (const char *name : { "zvrvideosinkbin", "zvrqvideosink" }) {
        GstElementFactory *factory = gst_element_factory_find(name);
        QVERIFY2(factory, name);
        gst_object_unref(factory);
    }
    GstPlugin *plugin = gst_registry_find_plugin(gst_registry_get(), "zvr");
    QVERIFY(plugin);
    QCOMPARE(QByteArray(gst_plugin_get_description(plugin)), QByteArray("ZVR Video Receiver Plugin"));
    gst_object_unref(plugin);
}

void GStreamerBackendTest::glibLogsRoutedMaskedAndFlagged()
{
    GStreamer::installGLibHandlers();
    GStreamer::externalPluginLoaderFailed.store(false);
    LogCapture log(QStringLiteral("Video.GStreamer.GStreamerLogging.debug=true"));
    g_log(nullptr, G_LOG_LEVEL_WARNING, "plain words");
    g_log("GStreamer", G_LOG_LEVEL_CRITICAL, "EXTERNAL plugin LOADER failed for good");
    g_log("GStreamer", G_LOG_LEVEL_WARNING, "pygobject initialization failed");
    g_log("GStreamer", G_LOG_LEVEL_WARNING, "opening rtsp://pilot:hunter2@10.0.0.1/live");
    const QString all = log.lines().join(QLatin1Char('\n'));
    QVERIFY2(all.contains(QLatin1String("GLib plain words")), qPrintable(all));
    QVERIFY(GStreamer::externalPluginLoaderFailed.load());
    QVERIFY(all.contains(QLatin1String("EXTERNAL plugin LOADER failed")));
    QVERIFY(all.contains(QLatin1String("pygobject initialization failed")));
    QVERIFY(all.contains(QLatin1String("10.0.0.1/live")));
    QVERIFY(!all.contains(QLatin1String("hunter2")));
    GStreamer::externalPluginLoaderFailed.store(false);
}

void GStreamerBackendTest::debugLevelClamped()
{
    QVERIFY(GStreamerTestEnvironment::init());
    const GstDebugLevel before = gst_debug_get_default_threshold();
    GStreamer::setDebugLevel(12);
    QCOMPARE(int(gst_debug_get_default_threshold()), 9);
    GStreamer::setDebugLevel(-3);
    QCOMPARE(int(gst_debug_get_default_threshold()), 0);
    gst_debug_set_default_threshold(before);
}

void GStreamerBackendTest::decoderFamilies()
{
    using namespace GStreamer;
    const QList<std::pair<const char *, int>> table{
        { "nvh264dec", DecoderNvidia }, { "vah264dec", DecoderVaapi },   { "vaapih264dec", -1 },
        { "vtdec_hw", DecoderVideoToolbox }, { "dxva", DecoderDirect3D11 }, { "d3d11h264dec", DecoderDirect3D11 },
        { "msdkh264dec", DecoderIntel }, { "qsvh264dec", DecoderIntel }, { "vulkanh264dec", DecoderVulkan },
        { "avdec_h264", -1 },  { "va", DecoderVaapi },
    };
    for (const auto &[name, family] : table) {
        QVERIFY2(decoderFamilyOf(QByteArray(name)) == family, name);
    }
    QVERIFY(GStreamerTestEnvironment::init());
    const QList<int> families = availableDecoderFamilies();
    QCOMPARE(QSet<int>(families.cbegin(), families.cend()).size(), families.size());
}

void GStreamerBackendTest::createSinkFromSettings()
{
    QVERIFY(GStreamerTestEnvironment::init());
    FreshSettings settings;
    SettingsManager::instance()->init();
    VideoSettings *video = SettingsManager::instance()->videoSettings();
    video->forceCpuVideoPath()->setRawValue(false);
    video->videoConversionElement()->setRawValue(QString());

    const auto property = [](void *sink, const char *name) {
        gboolean value = FALSE;
        g_object_get(static_cast<GstElement *>(sink), name, &value, nullptr);
        return value == TRUE;
    };
    video->forceVideoDecoder()->setRawValue(GStreamer::DecoderSoftware);
    void *sink = VideoBackend::createSink(nullptr, nullptr);
    QVERIFY(sink);
    QVERIFY(!g_object_is_floating(sink));
    QVERIFY(!property(sink, "gpu-zerocopy"));
    gchar *conversion = nullptr;
    g_object_get(static_cast<GstElement *>(sink), "conversion-element", &conversion, nullptr);
    QCOMPARE(conversion, nullptr);
    VideoBackend::releaseSink(sink);

    video->forceVideoDecoder()->setRawValue(GStreamer::DecoderDefault);
    sink = VideoBackend::createSink(nullptr, nullptr);
    QVERIFY(property(sink, "gpu-zerocopy"));
    VideoBackend::releaseSink(sink);
}

void GStreamerBackendTest::twoAttachmentsLeaveOneController()
{
    QVERIFY(GStreamerTestEnvironment::init());
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport QtQuick.Window\nimport QtMultimedia\n"
                      "Window { VideoOutput { objectName: \"out\" } Item { objectName: \"plain\" } }",
                      QUrl());
    std::unique_ptr<QObject> window(component.create());
    QVERIFY2(window, qPrintable(component.errorString()));
    auto *root = qobject_cast<QQuickWindow *>(window.get());
    QQuickItem *output = root->findChild<QQuickItem *>(QStringLiteral("out"));
    QQuickItem *plain = root->findChild<QQuickItem *>(QStringLiteral("plain"));
    QVERIFY(output && plain);

    QObject owner;
    GStreamer::VideoSinkConfig config;
    void *sink = GStreamer::createVideoSink(config);
    QVERIFY(sink);
    gst_object_ref_sink(sink);
    GStreamer::attachAppSink(&owner, sink, output);
    GStreamer::attachAppSink(&owner, sink, output);
    QTRY_COMPARE(owner.findChildren<ZVRQVideoSinkController *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Widget is not a VideoOutput")));
    GStreamer::attachAppSink(&owner, sink, plain);
    qDeleteAll(owner.children());
    gst_object_unref(sink);
}


void GStreamerBackendTest::missingPluginsNamedInOneLine()
{
    QVERIFY(GStreamerTestEnvironment::init());
    QVERIFY(GStreamer::initialize({ QStringLiteral("test") }, {}));
    // A machine with none of the plugins installed but the program's own.
    QStringList gone = GStreamer::requiredPlugins();
    gone.removeAll(QStringLiteral("zvr"));
    GstRegistry *registry = gst_registry_get();
    QList<GstPlugin *> removed;
    const auto restore = qScopeGuard([&] {
        for (GstPlugin *plugin : std::as_const(removed)) {
            gst_registry_add_plugin(registry, plugin);
            gst_object_unref(plugin);
        }
    });
    for (const QString &name : gone + QStringList{ "videoconvertscale", "videoconvert", "videoscale" }) {
        if (GstPlugin *plugin = gst_registry_find_plugin(registry, name.toUtf8().constData())) {
            gst_registry_remove_plugin(registry, plugin);
            removed.append(plugin);
        }
    }

    LogCapture log;
    QVERIFY(!GStreamer::initialize({ QStringLiteral("test") }, {}));
    QStringList lines;
    for (const QString &line : log.lines()) {
        if (line.contains(QLatin1String("Required GStreamer plugin not found:"))) {
            lines.append(line);
        }
    }
    QCOMPARE(lines.size(), 1);
    for (const QString &name : std::as_const(gone)) {
        QVERIFY2(lines.first().contains(QStringLiteral(" %1,").arg(name)), qPrintable(name + QLatin1String(": ") + lines.first()));
    }
    QVERIFY2(lines.first().contains(QLatin1String(" videoconvertscale (or videoconvert+videoscale)")), qPrintable(lines.first()));
    QVERIFY(!lines.first().contains(QLatin1String("zvr")));
    QCOMPARE(log.count(QStringLiteral("Plugin verification failed")), 1);
}

QTEST_MAIN(GStreamerBackendTest)
#include "GStreamerBackendTest.moc"
