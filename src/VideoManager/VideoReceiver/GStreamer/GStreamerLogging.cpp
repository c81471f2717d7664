#include "GStreamerLogging.h"

#include "AppSettings.h"
#include "GStreamerHelpers.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QSettings>
#include <QtCore/QString>

#include <algorithm>

ZVR_LOGGING_CATEGORY(GStreamerLoggingLog, "Video.GStreamer.GStreamerLogging")
ZVR_LOGGING_CATEGORY_WITH_THRESHOLD(GStreamerAPILog, "Video.GStreamer.GStreamerAPI", QtInfoMsg)
ZVR_LOGGING_CATEGORY(GStreamerDecoderRanksLog, "Video.GStreamer.DecoderRanks")

namespace GStreamer {

std::atomic<bool> externalPluginLoaderFailed{false};

namespace {

QString textOf(const gchar *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

void glibPrintHandler(const gchar *text)
{
    qCInfo(GStreamerLoggingLog).noquote() << redactText(textOf(text));
}

void glibPrinterrHandler(const gchar *text)
{
    qCWarning(GStreamerLoggingLog).noquote() << redactText(textOf(text));
}

void glibLogHandler(const gchar *domain, GLogLevelFlags level, const gchar *message, gpointer)
{
    const QString domainText = domain ? QString::fromUtf8(domain) : QStringLiteral("GLib");
    const QString raw = textOf(message);
    const QString masked = redactText(raw);
    if (raw.contains(QLatin1String("External plugin loader failed"), Qt::CaseInsensitive)) {
        externalPluginLoaderFailed.store(true);
    }
    if (raw.contains(QLatin1String("pygobject initialization failed"), Qt::CaseInsensitive)) {
        qCDebug(GStreamerLoggingLog).noquote() << domainText << masked;
        return;
    }
    switch (level & G_LOG_LEVEL_MASK) {
    case G_LOG_LEVEL_ERROR:
    case G_LOG_LEVEL_CRITICAL:
        qCCritical(GStreamerLoggingLog).noquote() << domainText << masked;
        break;
    case G_LOG_LEVEL_WARNING:
        qCWarning(GStreamerLoggingLog).noquote() << domainText << masked;
        break;
    case G_LOG_LEVEL_MESSAGE:
    case G_LOG_LEVEL_INFO:
        qCInfo(GStreamerLoggingLog).noquote() << domainText << masked;
        break;
    default:
        qCDebug(GStreamerLoggingLog).noquote() << domainText << masked;
        break;
    }
}

int clampLevel(int level)
{
    return std::clamp(level, 0, static_cast<int>(GST_LEVEL_MEMDUMP));
}

} // namespace

void installGLibHandlers()
{
    g_set_print_handler(glibPrintHandler);
    g_set_printerr_handler(glibPrinterrHandler);
    g_log_set_default_handler(glibLogHandler, nullptr);
}

void qtGstLog(GstDebugCategory *category, GstDebugLevel level, const gchar *file, const gchar *function, gint line,
              GObject *object, GstDebugMessage *message, gpointer)
{
    // GStreamer hands every function all messages above its global minimum.
    if (level > gst_debug_category_get_threshold(category)) {
        return;
    }
    QtMsgType type;
    switch (level) {
    case GST_LEVEL_ERROR:
        type = QtCriticalMsg;
        break;
    case GST_LEVEL_WARNING:
        type = QtWarningMsg;
        break;
    case GST_LEVEL_FIXME:
    case GST_LEVEL_INFO:
        type = QtInfoMsg;
        break;
    case GST_LEVEL_DEBUG:
        type = QtDebugMsg;
        break;
    default:
        return;
    }
    const QLoggingCategory &qtCategory = GStreamerAPILog();
    if (!qtCategory.isEnabled(type)) {
        return;
    }
    gchar *objectText = gst_info_strdup_printf("%" GST_PTR_FORMAT, static_cast<void *>(object));
    const QByteArray text = redactText(textOf(gst_debug_message_get(message))).toUtf8();
    const QMessageLogger logger(file, line, function, qtCategory.categoryName());
    switch (type) {
    case QtCriticalMsg:
        logger.critical("%s %s", objectText, text.constData());
        break;
    case QtWarningMsg:
        logger.warning("%s %s", objectText, text.constData());
        break;
    case QtInfoMsg:
        logger.info("%s %s", objectText, text.constData());
        break;
    default:
        logger.debug("%s %s", objectText, text.constData());
        break;
    }
    g_free(objectText);
}

void configureDebugLogging()
{
    gst_debug_remove_log_function(gst_debug_log_default);
    gst_debug_remove_log_function(qtGstLog);
    gst_debug_add_log_function(qtGstLog, nullptr, nullptr);

    // GStreamer's own parsing of GST_DEBUG stands when the user set it.
    if (qEnvironmentVariableIsEmpty("GST_DEBUG")) {
        const QSettings settings;
        if (settings.contains(QLatin1String(AppSettings::gstDebugLevelName))) {
            const int level = clampLevel(settings.value(QLatin1String(AppSettings::gstDebugLevelName)).toInt());
            gst_debug_set_default_threshold(static_cast<GstDebugLevel>(level));
        }
    }
}

void setDebugLevel(int level)
{
    if (!gst_is_initialized()) {
        return;
    }
    const int clamped = clampLevel(level);
    gst_debug_set_default_threshold(static_cast<GstDebugLevel>(clamped));
    qCDebug(GStreamerLoggingLog) << "GStreamer debug threshold set to" << clamped;
}

void logDecoderRanks()
{
    GList *factories = gst_element_factory_list_get_elements(
        GST_ELEMENT_FACTORY_TYPE_DECODER | GST_ELEMENT_FACTORY_TYPE_MEDIA_VIDEO, GST_RANK_NONE);
    if (!factories) {
        qCDebug(GStreamerDecoderRanksLog) << "No video decoder factories found";
        return;
    }
    factories = g_list_sort(factories, [](gconstpointer a, gconstpointer b) -> gint {
        auto *first = GST_PLUGIN_FEATURE(const_cast<gpointer>(a));
        auto *second = GST_PLUGIN_FEATURE(const_cast<gpointer>(b));
        const guint rankA = gst_plugin_feature_get_rank(first);
        const guint rankB = gst_plugin_feature_get_rank(second);
        if (rankA != rankB) {
            return rankA > rankB ? -1 : 1;
        }
        return g_strcmp0(gst_plugin_feature_get_name(first), gst_plugin_feature_get_name(second));
    });
    qCDebug(GStreamerDecoderRanksLog) << "Video decoder ranks:";
    for (GList *item = factories; item; item = item->next) {
        auto *factory = GST_ELEMENT_FACTORY(item->data);
        auto *feature = GST_PLUGIN_FEATURE(factory);
        GstPlugin *plugin = gst_plugin_feature_get_plugin(feature);
        qCDebug(GStreamerDecoderRanksLog).noquote()
            << QStringLiteral("  [%1] %2/%3 rank=%4 (%5)")
                   .arg(isHardwareDecoderFactory(factory) ? QStringLiteral("HW") : QStringLiteral("SW"),
                        plugin ? QString::fromUtf8(gst_plugin_get_name(plugin)) : QStringLiteral("?"),
                        QString::fromUtf8(gst_plugin_feature_get_name(feature)))
                   .arg(gst_plugin_feature_get_rank(feature))
                   .arg(QString::fromUtf8(gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS)));
        if (plugin) {
            gst_object_unref(plugin);
        }
    }
    gst_plugin_feature_list_free(factories);
}

} // namespace GStreamer
