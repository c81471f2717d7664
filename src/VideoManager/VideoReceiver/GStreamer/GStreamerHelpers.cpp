#include "GStreamerHelpers.h"

#include "CredentialStore.h"
#include "MerovoRedact.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>

ZVR_LOGGING_CATEGORY(GStreamerHelpersLog, "Video.GStreamer.GStreamerHelpers")

namespace {

constexpr uint16_t kRaisedRank = GST_RANK_PRIMARY + 1;

const char *const kNvidia[] = {"nvav1dec", "nvh264dec", "nvh265dec", "nvjpegdec", "nvmpeg2videodec",
                               "nvmpeg4videodec", "nvmpegvideodec", "nvvp8dec", "nvvp9dec"};
const char *const kVaapi[] = {"vaav1dec", "vah264dec", "vah265dec", "vajpegdec", "vampeg2dec", "vavp8dec", "vavp9dec"};
const char *const kDirect3D[] = {"d3d11av1dec", "d3d11h264dec", "d3d11h265dec", "d3d11mpeg2dec", "d3d11vp8dec",
                                 "d3d11vp9dec", "d3d12av1dec", "d3d12h264dec", "d3d12h265dec", "d3d12mpeg2dec",
                                 "d3d12vp8dec", "d3d12vp9dec", "dxvaav1decoder", "dxvah264decoder",
                                 "dxvah265decoder", "dxvampeg2decoder", "dxvavp8decoder", "dxvavp9decoder"};
const char *const kVideoToolbox[] = {"vtdec_hw", "vtdec"};
const char *const kIntel[] = {"qsvh264dec", "qsvh265dec", "qsvjpegdec", "qsvvp9dec", "msdkav1dec", "msdkh264dec",
                              "msdkh265dec", "msdkmjpegdec", "msdkmpeg2dec", "msdkvc1dec", "msdkvp8dec", "msdkvp9dec"};
const char *const kVulkan[] = {"vulkanh264dec", "vulkanh265dec"};

template<size_t N>
void raiseAll(GstRegistry *registry, const char *const (&names)[N])
{
    for (const char *name : names) {
        GStreamer::changeFeatureRank(registry, name, kRaisedRank);
    }
}

const char *className(bool hardware)
{
    return hardware ? "hardware" : "software";
}

GList *videoDecoders(GstRank minimumRank)
{
    return gst_element_factory_list_get_elements(GST_ELEMENT_FACTORY_TYPE_DECODER | GST_ELEMENT_FACTORY_TYPE_MEDIA_VIDEO,
                                                 minimumRank);
}

void prioritizeByHardwareClass(GstRegistry *registry, uint16_t rank, bool hardware)
{
    GList *factories = videoDecoders(GST_RANK_NONE);
    if (!factories) {
        qCDebug(GStreamerHelpersLog) << "No decoder factories available while prioritizing" << className(hardware)
                                     << "decoders";
        return;
    }
    qCDebug(GStreamerHelpersLog) << "Prioritizing" << className(hardware) << "video decoders with rank:" << rank;
    int count = 0;
    for (GList *node = factories; node; node = node->next) {
        auto *factory = GST_ELEMENT_FACTORY(node->data);
        const gchar *name = gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory));
        if (name && GStreamer::isHardwareDecoderFactory(factory) == hardware) {
            GStreamer::changeFeatureRank(registry, name, rank);
            ++count;
        }
    }
    gst_plugin_feature_list_free(factories);
    if (count == 0) {
        qCWarning(GStreamerHelpersLog) << "No" << className(hardware) << "video decoder factories found to reprioritize.";
    }
}

void lowerDecoderRanksByClass(bool hardware)
{
    qCDebug(GStreamerHelpersLog) << "Lowering" << className(!hardware) << "decoder ranks.";
    GList *factories = videoDecoders(GST_RANK_MARGINAL);
    for (GList *node = factories; node; node = node->next) {
        auto *factory = GST_ELEMENT_FACTORY(node->data);
        const gchar *name = gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory));
        if (name && GStreamer::isHardwareDecoderFactory(factory) != hardware) {
            qCDebug(GStreamerHelpersLog) << "Lowering" << className(!hardware) << "decoder rank:" << name;
            gst_plugin_feature_set_rank(GST_PLUGIN_FEATURE(factory), GST_RANK_NONE);
        }
    }
    gst_plugin_feature_list_free(factories);
}

} // namespace

void GStreamer::setCodecPriorities(int option)
{
    if (option < DecoderDefault || option > DecoderHardware) {
        qCWarning(GStreamerHelpersLog) << "Ignoring invalid decode option:" << option;
        return;
    }
    setCodecPriorities(static_cast<VideoDecoderOptions>(option));
}

void GStreamer::setCodecPriorities(VideoDecoderOptions option)
{
    GstRegistry *registry = gst_registry_get();
    if (!registry) {
        qCCritical(GStreamerHelpersLog) << "Failed to get gstreamer registry.";
        return;
    }
    switch (option) {
    case DecoderDefault:
        break;
    case DecoderSoftware:
    case DecoderHardware:
        prioritizeByHardwareClass(registry, kRaisedRank, option == DecoderHardware);
        lowerDecoderRanksByClass(option == DecoderHardware);
        break;
    case DecoderNvidia:
        raiseAll(registry, kNvidia);
        break;
    case DecoderVaapi:
        raiseAll(registry, kVaapi);
        break;
    case DecoderDirect3D11:
        raiseAll(registry, kDirect3D);
        break;
    case DecoderVideoToolbox:
        raiseAll(registry, kVideoToolbox);
        break;
    case DecoderIntel:
        raiseAll(registry, kIntel);
        break;
    case DecoderVulkan:
        qCWarning(GStreamerHelpersLog) << "Forcing Vulkan video decoders: zero-copy import is dormant (foreign VkDevice "
                                          "→ CPU fallback), so decode will not be zero-copy.";
        raiseAll(registry, kVulkan);
        break;
    }
}

bool GStreamer::isHardwareDecoderFactory(GstElementFactory *factory)
{
    if (!factory) {
        return false;
    }
    const gchar *rawName = gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory));
    if (!rawName) {
        return false;
    }
    const QString name = QString::fromUtf8(rawName).toLower();
    if (name.startsWith(QLatin1String("amcviddec-omxgoogle")) || name.startsWith(QLatin1String("amcviddec-c2android"))) {
        return false;
    }
    if (name.startsWith(QLatin1String("amcviddec-"))) {
        return true;
    }
    for (const char *key : {GST_ELEMENT_METADATA_KLASS, GST_ELEMENT_METADATA_DESCRIPTION}) {
        const gchar *value = gst_element_factory_get_metadata(factory, key);
        if (value && QString::fromUtf8(value).toLower().contains(QLatin1String("hardware"))) {
            return true;
        }
    }
    for (const char *marker : {"va", "nv", "qsv", "msdk", "vulkan", "d3d", "dxva", "vtdec", "metal"}) {
        if (name.contains(QLatin1String(marker))) {
            return true;
        }
    }
    return false;
}

bool GStreamer::changeFeatureRank(GstRegistry *registry, const char *featureName, uint16_t rank)
{
    if (!registry || !featureName) {
        return false;
    }
    GstPluginFeature *feature = gst_registry_lookup_feature(registry, featureName);
    if (!feature) {
        return false;
    }
    qCDebug(GStreamerHelpersLog) << "  Changing feature (" << featureName << ") to use rank:" << rank;
    gst_plugin_feature_set_rank(feature, rank);
    gst_object_unref(feature);
    return true;
}

QString GStreamer::redactUri(const QString &uri)
{
    QUrl url(uri, QUrl::TolerantMode);
    QString shown = uri;
    if (url.isValid()) {
        url.setUserInfo(QString());
        shown = url.toDisplayString();
    }
    return CredentialStore::mask(MerovoRedact::sanitize(shown));
}

QString GStreamer::redactText(const QString &text)
{
    // Graphs and element messages carry property values as name=value or name="value".
    static const QRegularExpression elementSecret(
        QStringLiteral("((?:user-pw|auth-token|user-id)\\\\?\"?\\s*[=:]\\s*\\\\?\"?)[^\"\\\\\\s,;)]+"),
        QRegularExpression::CaseInsensitiveOption);
    QString masked = CredentialStore::mask(MerovoRedact::sanitize(text));
    masked.replace(elementSecret, QStringLiteral("\\1[REDACTED]"));
    return masked;
}

QString GStreamer::pipelineDotFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/zvr-pipeline-dot");
}

QString GStreamer::writePipelineDot(GstElement *element, const char *name)
{
    if (!element || !qEnvironmentVariableIsEmpty("GST_DEBUG_DUMP_DOT_DIR")) {
        return {};
    }
    const QString folder = pipelineDotFolder();
    if (folder.isEmpty()) {
        return {};
    }
    QDir dir(folder);
    if (!dir.exists() && !dir.mkpath(QStringLiteral("."))) {
        qCWarning(GStreamerHelpersLog) << "Failed to create" << dir.absolutePath();
        return {};
    }
    // Graphs describe the stream's addresses: only the user may look.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QFileInfoList old = dir.entryInfoList({QStringLiteral("*.dot")}, QDir::Files, QDir::Time | QDir::Reversed);
    while (old.size() > 9) {
        QFile::remove(old.takeFirst().absoluteFilePath());
    }

    gchar *data = gst_debug_bin_to_dot_data(GST_BIN(element), GST_DEBUG_GRAPH_SHOW_ALL);
    if (!data) {
        return {};
    }
    const QByteArray text = redactText(QString::fromUtf8(data)).toUtf8();
    g_free(data);

    const QString fileName = QStringLiteral("%1-%2.dot")
                                 .arg(QString::fromLatin1(name ? name : ""),
                                      QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")));
    QFile file(dir.filePath(fileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return {};
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const bool written = file.write(text) == text.size() && file.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        return {};
    }
    return QFileInfo(file).absoluteFilePath();
}
