#include "VideoSettings.h"

#include "CredentialStore.h"
#include "FactMetaData.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QHash>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QSettings>
#include <QtCore/QUrl>

// GLib names a struct member "signals"; keep Qt's keyword macro out of its headers.
#undef signals
#include <gst/gst.h>
#define signals Q_SIGNALS

ZVR_LOGGING_CATEGORY(VideoSettingsLog, "Settings.VideoSettings")

namespace {

const QString kHistoryKey = QStringLiteral("manualVideoSourceHistory");
const QString kMask = QStringLiteral("[REDACTED]");
constexpr int kMaxHistory = 5;

const char kNameDisabled[] = QT_TRANSLATE_NOOP("VideoSettings", "Video Stream Disabled");
const char kNameRtsp[] = QT_TRANSLATE_NOOP("VideoSettings", "RTSP Video Stream");
const char kNameWebrtc[] = QT_TRANSLATE_NOOP("VideoSettings", "WebRTC Video Stream");
const char kNameUdp264[] = QT_TRANSLATE_NOOP("VideoSettings", "UDP h.264 Video Stream");
const char kNameUdp265[] = QT_TRANSLATE_NOOP("VideoSettings", "UDP h.265 Video Stream");
const char kNameTcp[] = QT_TRANSLATE_NOOP("VideoSettings", "TCP-MPEG2 Video Stream");
const char kNameMpegts[] = QT_TRANSLATE_NOOP("VideoSettings", "MPEG-TS Video Stream");
const char kName3drSolo[] = QT_TRANSLATE_NOOP("VideoSettings", "3DR Solo (requires restart)");
const char kNameParrot[] = QT_TRANSLATE_NOOP("VideoSettings", "Parrot Discovery");
const char kNameYuneec[] = QT_TRANSLATE_NOOP("VideoSettings", "Yuneec Mantis G");
const char kNameHerelinkAirUnit[] = QT_TRANSLATE_NOOP("VideoSettings", "Herelink AirUnit");
const char kNameHerelinkHotspot[] = QT_TRANSLATE_NOOP("VideoSettings", "Herelink Hotspot");

struct SourceName {
    const char *name;
    const char *type;
    bool offered; // in the selectable list
};

// Every named source with its type; "uvc" sources are named by their camera.
const SourceName kSourceNames[] = {
    { kNameRtsp, "rtsp", true },
    { kNameWebrtc, "whep", true },
    { kNameUdp264, "udp-h264", true },
    { kNameUdp265, "udp-h265", true },
    { kNameTcp, "tcp-mpeg", true },
    { kNameMpegts, "mpegts", true },
    { kName3drSolo, "preset.3dr-solo", true },
    { kNameParrot, "preset.parrot-discovery", true },
    { kNameYuneec, "preset.yuneec-mantis-g", true },
    { kNameHerelinkAirUnit, "preset.herelink-airunit", false },
    { kNameHerelinkHotspot, "preset.herelink-hotspot", true },
};

QString typeForName(const QString &name)
{
    for (const SourceName &source : kSourceNames) {
        if (name == QLatin1String(source.name)) {
            return QString::fromLatin1(source.type);
        }
    }
    return QString();
}

QString nameForType(const QString &type)
{
    for (const SourceName &source : kSourceNames) {
        if (type == QLatin1String(source.type)) {
            return QString::fromLatin1(source.name);
        }
    }
    return QString();
}

bool isNetworkUdpType(const QString &type)
{
    return type == QLatin1String("udp-h264") || type == QLatin1String("udp-h265") || type == QLatin1String("mpegts");
}

VideoSettings::VideoBackend &backend()
{
    static VideoSettings::VideoBackend s_backend;
    return s_backend;
}

QStringList videoInputDevices()
{
    return backend().videoInputDevices ? backend().videoInputDevices() : QStringList();
}

// ---- credentials ----

bool storeSecret(const QString &key, const QString &secret, CredentialStore::Settle settle = {})
{
    QString errorString;
    if (!CredentialStore::instance()->store(key, secret, &errorString, std::move(settle))) {
        qCWarning(VideoSettingsLog) << "Could not keep credentials:" << key << errorString;
        return false;
    }
    return true;
}

QString loadSecret(const QString &key)
{
    return CredentialStore::instance()->secret(key);
}

void removeSecret(const QString &key)
{
    if (CredentialStore::instance()->contains(key)) {
        CredentialStore::instance()->remove(key);
    }
}

bool isTokenQueryName(const QString &name)
{
    static const QStringList tokenNames = {
        QStringLiteral("vt"), QStringLiteral("token"), QStringLiteral("access_token"), QStringLiteral("app-token"),
        QStringLiteral("app_token"), QStringLiteral("apikey"), QStringLiteral("api_key"), QStringLiteral("auth"),
        QStringLiteral("password"), QStringLiteral("secret"),
    };
    return tokenNames.contains(name.toLower());
}

// Where the authority of a URL-like text starts: after "://", after a STUN/TURN scheme,
// or at the start for bare "host:port" forms.
qsizetype authorityStart(const QString &text)
{
    const qsizetype schemeEnd = text.indexOf(QStringLiteral("://"));
    if (schemeEnd >= 0) {
        return schemeEnd + 3;
    }
    static const QRegularExpression iceScheme(QStringLiteral("^\\s*(stuns?|turns?):"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = iceScheme.match(text);
    return match.hasMatch() ? match.capturedEnd() : 0;
}

qsizetype authorityEnd(const QString &text, qsizetype start)
{
    qsizetype end = text.size();
    for (const QChar stop : { QChar('/'), QChar('?'), QChar('#') }) {
        const qsizetype at = text.indexOf(stop, start);
        if (at >= 0 && at < end) {
            end = at;
        }
    }
    return end;
}

// Rewrites the values of the query items for which replace() answers a replacement;
// an empty optional drops the item.
template<typename Replace>
QString rewriteQuery(const QString &text, Replace replace)
{
    const qsizetype queryStart = text.indexOf(QChar('?'));
    if (queryStart < 0) {
        return text;
    }
    qsizetype queryEnd = text.indexOf(QChar('#'), queryStart);
    if (queryEnd < 0) {
        queryEnd = text.size();
    }
    const QStringList items = text.mid(queryStart + 1, queryEnd - queryStart - 1).split(QChar('&'));
    QStringList kept;
    for (const QString &item : items) {
        const qsizetype equals = item.indexOf(QChar('='));
        if (equals > 0) {
            bool drop = false;
            const QString value = replace(item.left(equals), item.mid(equals + 1), drop);
            if (drop) {
                continue;
            }
            kept.append(item.left(equals + 1) + value);
        } else {
            kept.append(item);
        }
    }
    const QString query = kept.join(QChar('&'));
    return text.left(queryStart) + (query.isEmpty() ? QString() : QStringLiteral("?") + query) + text.mid(queryEnd);
}

// Undoes what a lost secret cannot restore: masked user info and masked tokens go.
QString stripMasked(const QString &masked)
{
    QString text = masked;
    text.remove(kMask + QChar('@'));
    return rewriteQuery(text, [](const QString &, const QString &value, bool &drop) {
        drop = (value == kMask);
        return value;
    });
}

// Parses a boolean as an earlier version may have stored it.
bool storedBool(const QVariant &value, bool &ok)
{
    ok = true;
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1")) {
        return true;
    }
    if (text == QLatin1String("false") || text == QLatin1String("0")) {
        return false;
    }
    ok = false;
    return false;
}

QString conversionElementValidator(const QVariant &cookedValue)
{
    const QString name = cookedValue.toString();
    if (VideoSettings::isVideoConversionElementAvailable(name)) {
        return QString();
    }
    return QCoreApplication::translate("VideoSettings", "%1 is not an installed GStreamer video converter element.").arg(name);
}

} // namespace

// A video source description as link configurations keep it.
// SEAM: replace with the link subsystem's VideoSourceSpec once that component exists.
struct VideoSettings::SourceSpec {
    QString type;
    QString address;
    QString stunServer;

    static SourceSpec fromVariantMap(const QVariantMap &map)
    {
        return { map.value(QStringLiteral("type")).toString(), map.value(QStringLiteral("address")).toString(),
                 map.value(QStringLiteral("stunServer")).toString() };
    }

    QVariantMap toVariantMap() const
    {
        return { { QStringLiteral("type"), type }, { QStringLiteral("address"), address },
                 { QStringLiteral("stunServer"), stunServer } };
    }

    SourceSpec masked() const { return { type, maskCredentials(address), maskCredentials(stunServer) }; }
    bool hasCredentials() const { return masked().address != address || masked().stunServer != stunServer; }
    bool holdsMask() const { return address.contains(kMask) || stunServer.contains(kMask); }

    static bool validPort(int port, bool required) { return required ? (port >= 1 && port <= 65535) : (port == -1 || (port >= 1 && port <= 65535)); }

    bool isValid() const
    {
        static const QStringList presets = {
            QStringLiteral("preset.3dr-solo"), QStringLiteral("preset.parrot-discovery"), QStringLiteral("preset.yuneec-mantis-g"),
            QStringLiteral("preset.herelink-airunit"), QStringLiteral("preset.herelink-hotspot"),
        };
        const QString trimmed = address.trimmed();
        if (type == QLatin1String("uvc")) {
            return !address.isEmpty() && stunServer.isEmpty();
        }
        if (presets.contains(type)) {
            return address.isEmpty() && stunServer.isEmpty();
        }
        if (type == QLatin1String("whep")) {
            static const QStringList schemes = { "http", "https", "whep", "wheps" };
            const QUrl url(trimmed);
            return url.isValid() && schemes.contains(url.scheme().toLower()) && !url.host().isEmpty() && validPort(url.port(), false);
        }
        if (!stunServer.isEmpty()) {
            return false;
        }
        if (type == QLatin1String("rtsp")) {
            static const QStringList schemes = { "rtsp", "rtspt", "rtsps", "rtspu", "rtsph", "rtspsu", "rtspsh" };
            const QUrl url(trimmed);
            return url.isValid() && schemes.contains(url.scheme().toLower()) && !url.host().isEmpty() && validPort(url.port(), false);
        }
        QString scheme;
        if (isNetworkUdpType(type)) {
            scheme = QStringLiteral("udp://");
        } else if (type == QLatin1String("tcp-mpeg")) {
            scheme = QStringLiteral("tcp://");
        } else {
            return false;
        }
        const QUrl url(scheme + trimmed);
        return url.isValid() && !url.host().isEmpty() && validPort(url.port(), true) && url.path().isEmpty()
               && url.userInfo().isEmpty() && !url.hasFragment();
    }
};

namespace {

// One credential-store entry per history entry, keyed by what the settings file shows of it.
QString historySecretKey(const QVariantMap &maskedEntry)
{
    const QByteArray id = QCryptographicHash::hash(
        (maskedEntry.value(QStringLiteral("type")).toString() + QChar('\n') + maskedEntry.value(QStringLiteral("address")).toString()
         + QChar('\n') + maskedEntry.value(QStringLiteral("stunServer")).toString()).toUtf8(),
        QCryptographicHash::Sha256);
    return QStringLiteral("Video/%1/%2").arg(kHistoryKey, QString::fromLatin1(id.toHex()));
}

} // namespace

VideoSettings::VideoSettings(QObject *parent)
    : SettingsGroup(QStringLiteral("Video"), QStringLiteral("Video"), parent)
{
    QStringList names;
    for (const SourceName &source : kSourceNames) {
        if (source.offered) {
            names.append(QString::fromLatin1(source.name));
        }
    }
    names.append(videoInputDevices());
    names.prepend(disabledVideoSource);

    if (FactMetaData *metaData = _nameToMetaDataMap.value(QStringLiteral("videoSource"))) {
        QStringList strings;
        QVariantList values;
        for (const QString &name : names) {
            strings.append(tr(name.toUtf8().constData()));
            values.append(name);
        }
        metaData->setEnumInfo(strings, values);
    }

    // Direct3D 11 and VA-API are never offered on this platform set.
    if (FactMetaData *metaData = _nameToMetaDataMap.value(QStringLiteral("forceVideoDecoder"))) {
        for (const uint family : { 4u, 3u }) {
            if (metaData->enumValues().contains(QVariant(family))) {
                metaData->removeEnumInfo(QVariant(family));
            }
        }
    }

    _migrateGpuZeroCopy();

    if (FactMetaData *metaData = _nameToMetaDataMap.value(QStringLiteral("videoSource"))) {
        metaData->setRawDefaultValue(disabledVideoSource);
    }

    _secureStoredHistory();
    _watchManualSourceFacts();
}

VideoSettings::~VideoSettings() = default;

void VideoSettings::setVideoBackend(const VideoBackend &videoBackend)
{
    backend() = videoBackend;
}

void VideoSettings::_migrateGpuZeroCopy()
{
    QSettings settings;
    settings.beginGroup(_settingsGroup);
    const QString oldKey = QStringLiteral("gpuZeroCopyEnabled");
    if (!settings.contains(oldKey)) {
        return;
    }
    if (!settings.contains(QStringLiteral("forceCpuVideoPath"))) {
        bool ok = false;
        const bool zeroCopy = storedBool(settings.value(oldKey), ok);
        if (ok) {
            settings.setValue(QStringLiteral("forceCpuVideoPath"), !zeroCopy);
        } else {
            qCWarning(VideoSettingsLog) << "Dropping old setting gpuZeroCopyEnabled that is not a boolean";
        }
    }
    settings.remove(oldKey);
}

// ---- fact accessors ----

SettingsFact *VideoSettings::videoSource()
{
    if (!_videoSourceFact) {
        _videoSourceFact = _createSettingsFact(QStringLiteral("videoSource"));
        const QString stored = _videoSourceFact->rawValue().toString();
        bool offered = false;
        for (const QVariant &value : _videoSourceFact->enumValues()) {
            if (value.toString() == stored) {
                offered = true;
                break;
            }
        }
        if (!offered) {
            _videoSourceFact->setRawValue(disabledVideoSource);
        }
        _connectConfigChanged(_videoSourceFact);
    }
    return _videoSourceFact;
}

SettingsFact *VideoSettings::udpUrl()
{
    if (!_udpUrlFact) {
        _udpUrlFact = _createSettingsFact(QStringLiteral("udpUrl"));
        _secureUrlFact(_udpUrlFact);
        _connectConfigChanged(_udpUrlFact);
    }
    return _udpUrlFact;
}

SettingsFact *VideoSettings::tcpUrl()
{
    if (!_tcpUrlFact) {
        _tcpUrlFact = _createSettingsFact(QStringLiteral("tcpUrl"));
        _secureUrlFact(_tcpUrlFact);
        _connectConfigChanged(_tcpUrlFact);
    }
    return _tcpUrlFact;
}

SettingsFact *VideoSettings::rtspUrl()
{
    if (!_rtspUrlFact) {
        _rtspUrlFact = _createSettingsFact(QStringLiteral("rtspUrl"));
        _secureUrlFact(_rtspUrlFact);
        _connectConfigChanged(_rtspUrlFact);
    }
    return _rtspUrlFact;
}

SettingsFact *VideoSettings::whepUrl()
{
    if (!_whepUrlFact) {
        _whepUrlFact = _createSettingsFact(QStringLiteral("whepUrl"));
        _secureUrlFact(_whepUrlFact);
        _connectConfigChanged(_whepUrlFact);
    }
    return _whepUrlFact;
}

SettingsFact *VideoSettings::whepStunServer()
{
    if (!_whepStunServerFact) {
        _whepStunServerFact = _createSettingsFact(QStringLiteral("whepStunServer"));
        _secureUrlFact(_whepStunServerFact);
    }
    return _whepStunServerFact;
}

// Receiver tuning: shown even when an override hid it, and a change restarts the stream.
#define VIDEO_TUNING_FACT(NAME)                                   \
    SettingsFact *VideoSettings::NAME()                           \
    {                                                             \
        if (!_##NAME##Fact) {                                     \
            _##NAME##Fact = _createSettingsFact(QStringLiteral(#NAME)); \
            _##NAME##Fact->setUserVisible(true);                  \
            _connectConfigChanged(_##NAME##Fact);                 \
        }                                                         \
        return _##NAME##Fact;                                     \
    }

VIDEO_TUNING_FACT(rtspTimeout)
VIDEO_TUNING_FACT(lowLatencyMode)
VIDEO_TUNING_FACT(rtpJitterLatencyMs)
VIDEO_TUNING_FACT(rtspAutoReconnect)
VIDEO_TUNING_FACT(forceVideoDecoder)

#undef VIDEO_TUNING_FACT

SettingsFact *VideoSettings::forceCpuVideoPath()
{
    if (!_forceCpuVideoPathFact) {
        _forceCpuVideoPathFact = _createSettingsFact(QStringLiteral("forceCpuVideoPath"));
        _forceCpuVideoPathFact->setUserVisible(true);
    }
    return _forceCpuVideoPathFact;
}

SettingsFact *VideoSettings::videoConversionElement()
{
    if (!_videoConversionElementFact) {
        SettingsFact *fact = _createSettingsFact(QStringLiteral("videoConversionElement"));
        _videoConversionElementFact = fact;
        fact->setUserVisible(true);
        if (FactMetaData *metaData = _nameToMetaDataMap.value(fact->name())) {
            metaData->setCookedValueValidator(conversionElementValidator);
        }
        // The name goes straight into a pipeline: anything but an installed converter is refused.
        auto enforce = [fact]() {
            const QString name = fact->rawValue().toString();
            if (!isVideoConversionElementAvailable(name)) {
                qCWarning(VideoSettingsLog) << "Video conversion element not available, using automatic choice:" << name;
                fact->setRawValue(fact->rawDefaultValue());
            }
        };
        enforce();
        connect(fact, &Fact::rawValueChanged, this, enforce);
    }
    return _videoConversionElementFact;
}

SettingsFact *VideoSettings::disablePixelAspectRatio()
{
    if (!_disablePixelAspectRatioFact) {
        _disablePixelAspectRatioFact = _createSettingsFact(QStringLiteral("disablePixelAspectRatio"));
        _disablePixelAspectRatioFact->setUserVisible(true);
    }
    return _disablePixelAspectRatioFact;
}

DECLARE_SETTINGSFACT(VideoSettings, aspectRatio)
DECLARE_SETTINGSFACT(VideoSettings, videoFit)
DECLARE_SETTINGSFACT(VideoSettings, gridLines)
DECLARE_SETTINGSFACT(VideoSettings, showRecControl)
DECLARE_SETTINGSFACT(VideoSettings, recordingFormat)
DECLARE_SETTINGSFACT(VideoSettings, maxVideoSize)
DECLARE_SETTINGSFACT(VideoSettings, enableStorageLimit)
DECLARE_SETTINGSFACT(VideoSettings, streamEnabled)
DECLARE_SETTINGSFACT(VideoSettings, disableWhenDisarmed)

void VideoSettings::_connectConfigChanged(SettingsFact *fact)
{
    connect(fact, &Fact::valueChanged, this, &VideoSettings::_configChanged);
}

// ---- credentials in URL settings ----

QString VideoSettings::maskCredentials(const QString &url)
{
    QString text = url;
    const qsizetype start = authorityStart(text);
    const qsizetype end = authorityEnd(text, start);
    const qsizetype at = text.lastIndexOf(QChar('@'), end - 1);
    if (end > start && at > start) {
        text.replace(start, at - start, kMask);
    }
    text = rewriteQuery(text, [](const QString &name, const QString &value, bool &drop) {
        drop = false;
        return (isTokenQueryName(name) && !value.isEmpty()) ? kMask : value;
    });
    // The shared masking covers further token names and bearer tokens.
    return CredentialStore::mask(text);
}

void VideoSettings::_secureUrlFact(SettingsFact *fact)
{
    // SettingsFact would store the value as typed; this group stores a masked copy instead.
    disconnect(fact, &Fact::rawValueChanged, fact, nullptr);

    const QString stored = fact->rawValue().toString();
    const QString secretKey = credentialKey(fact->name());
    if (stored.contains(kMask)) {
        const QString secret = loadSecret(secretKey);
        if (!secret.isEmpty() && maskCredentials(secret) == stored) {
            fact->setRawValue(secret);
        } else {
            qCWarning(VideoSettingsLog) << "Stored credentials are no longer available, they need to be entered again:"
                                        << fact->name();
            fact->setRawValue(stripMasked(stored));
            _persistUrlFact(fact);
        }
    } else if (maskCredentials(stored) != stored) {
        // Written in the clear by an earlier version: it stays there until the store keeps
        // the credentials for good (or the user chose this session only).
        const QString group = _settingsGroup;
        const QString name = fact->name();
        storeSecret(secretKey, stored, {this, [group, name, stored](bool) {
                                            QSettings settings;
                                            settings.beginGroup(group);
                                            if (settings.value(name).toString() == stored) {
                                                settings.setValue(name, maskCredentials(stored));
                                            }
                                        },
                                        true});
    }

    connect(fact, &Fact::rawValueChanged, this, [this, fact]() { _persistUrlFact(fact); });
}

void VideoSettings::_persistUrlFact(SettingsFact *fact)
{
    const QString value = fact->rawValue().toString();
    const QString masked = maskCredentials(value);
    const QString secretKey = credentialKey(fact->name());
    if (masked != value) {
        storeSecret(secretKey, value);
    } else {
        removeSecret(secretKey);
    }
    QSettings settings;
    settings.beginGroup(_settingsGroup);
    settings.setValue(fact->name(), masked);
}

// ---- stream state ----

void VideoSettings::_configChanged(const QVariant &value)
{
    Q_UNUSED(value)
    _refreshManualSource();
    emit streamConfiguredChanged(streamConfigured());
}

bool VideoSettings::streamConfigured()
{
    if (backend().autoStreamConfigured && backend().autoStreamConfigured()) {
        qCDebug(VideoSettingsLog) << "Stream auto configured";
        return true;
    }
    if (backend().effectiveSourceResolved && backend().effectiveSourceResolved()) {
        return true;
    }

    const QString source = videoSource()->rawValue().toString();
    if (source == disabledVideoSource) {
        return false;
    }
    if (source == udp264VideoSource || source == udp265VideoSource) {
        const QString url = udpUrl()->rawValue().toString();
        qCDebug(VideoSettingsLog) << "Testing configuration for UDP Stream:" << maskCredentials(url);
        return !url.isEmpty();
    }
    if (source == rtspVideoSource) {
        const QString url = rtspUrl()->rawValue().toString();
        qCDebug(VideoSettingsLog) << "Testing configuration for RTSP Stream:" << maskCredentials(url);
        return !url.isEmpty();
    }
    if (source == webrtcVideoSource) {
        const QString url = whepUrl()->rawValue().toString();
        qCDebug(VideoSettingsLog) << "Testing configuration for WebRTC Stream:" << maskCredentials(url);
        return !url.isEmpty();
    }
    if (source == tcpVideoSource) {
        const QString url = tcpUrl()->rawValue().toString();
        qCDebug(VideoSettingsLog) << "Testing configuration for TCP Stream:" << maskCredentials(url);
        return !url.isEmpty();
    }
    if (source == mpegtsVideoSource) {
        const QString url = udpUrl()->rawValue().toString();
        qCDebug(VideoSettingsLog) << "Testing configuration for MPEG-TS Stream:" << maskCredentials(url);
        return !url.isEmpty();
    }
    if (source == QLatin1String(kNameHerelinkAirUnit)) {
        qCDebug(VideoSettingsLog) << "Stream configured for Herelink Air Unit";
        return true;
    }
    if (source == QLatin1String(kNameHerelinkHotspot)) {
        qCDebug(VideoSettingsLog) << "Stream configured for Herelink Hotspot";
        return true;
    }
    if (videoInputDevices().contains(source)) {
        qCDebug(VideoSettingsLog) << "Stream configured for UVC";
        return true;
    }
    return false;
}

bool VideoSettings::webrtcAvailable() const
{
    const FactMetaData *metaData = _nameToMetaDataMap.value(QStringLiteral("videoSource"));
    return metaData && metaData->enumValues().contains(QVariant(webrtcVideoSource));
}

void VideoSettings::pruneUnavailableDecoders()
{
    const QList<int> available = backend().availableDecoderFamilies ? backend().availableDecoderFamilies() : QList<int>();
    FactMetaData *metaData = _nameToMetaDataMap.value(QStringLiteral("forceVideoDecoder"));
    if (!metaData) {
        return;
    }
    bool removed = false;
    for (const int family : { 2, 3, 4, 5, 6, 7 }) {
        const QVariant value(static_cast<uint>(family));
        if (!available.contains(family) && metaData->enumValues().contains(value)) {
            metaData->removeEnumInfo(value);
            removed = true;
        }
    }
    SettingsFact *fact = forceVideoDecoder();
    if (removed) {
        emit fact->enumsChanged();
    }
    if (!metaData->enumValues().contains(fact->rawValue())) {
        // The program's own correction, at start: no restart notice for what the user did not change.
        fact->forceSetRawValueRebootHandled(0u);
    }
}

bool VideoSettings::isVideoConversionElementAvailable(const QString &factoryName)
{
    if (factoryName.isEmpty()) {
        return true;
    }
    // A factory name, not a pipeline fragment.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_.-]{0,127}$"));
    if (!plainName.match(factoryName).hasMatch()) {
        return false;
    }
    if (!gst_is_initialized()) {
        GError *error = nullptr;
        if (!gst_init_check(nullptr, nullptr, &error)) {
            qCWarning(VideoSettingsLog) << "GStreamer could not be initialised:" << (error ? error->message : "");
            g_clear_error(&error);
            return false;
        }
    }
    GstElementFactory *factory = gst_element_factory_find(factoryName.toUtf8().constData());
    if (!factory) {
        return false;
    }
    const QString klass = QString::fromUtf8(gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS));
    gst_object_unref(factory);
    const QStringList classes = klass.split(QChar('/'));
    return classes.contains(QStringLiteral("Converter")) && classes.contains(QStringLiteral("Video"));
}

// ---- manual source ----

VideoSettings::SourceSpec VideoSettings::_currentManualSource()
{
    const QString source = videoSource()->rawValue().toString();
    if (source == disabledVideoSource) {
        return {};
    }
    const QString type = typeForName(source);
    if (isNetworkUdpType(type)) {
        return { type, udpUrl()->rawValue().toString(), QString() };
    }
    if (type == QLatin1String("tcp-mpeg")) {
        return { type, tcpUrl()->rawValue().toString(), QString() };
    }
    if (type == QLatin1String("rtsp")) {
        return { type, rtspUrl()->rawValue().toString(), QString() };
    }
    if (type == QLatin1String("whep")) {
        return { type, whepUrl()->rawValue().toString(), whepStunServer()->rawValue().toString() };
    }
    if (type.startsWith(QLatin1String("preset."))) {
        return { type, QString(), QString() };
    }
    if (videoInputDevices().contains(source)) {
        return { QStringLiteral("uvc"), source, QString() };
    }
    return {};
}

void VideoSettings::_watchManualSourceFacts()
{
    if (_watchingManualSourceFacts) {
        return;
    }
    _watchingManualSourceFacts = true;
    for (SettingsFact *fact : { videoSource(), udpUrl(), tcpUrl(), rtspUrl(), whepUrl(), whepStunServer() }) {
        connect(fact, &Fact::rawValueChanged, this, [this]() { _refreshManualSource(); });
    }
    const SourceSpec current = _currentManualSource();
    _manualSource = current.type.isEmpty() ? QVariantMap() : current.toVariantMap();
    _manualSourceTracked = true;
}

void VideoSettings::_refreshManualSource()
{
    if (_applyingManualSource || !_manualSourceTracked) {
        return;
    }
    const SourceSpec current = _currentManualSource();
    const QVariantMap map = current.type.isEmpty() ? QVariantMap() : current.toVariantMap();
    if (map != _manualSource) {
        _manualSource = map;
        emit manualSourceChanged(_manualSource);
    }
}

QVariantMap VideoSettings::manualSource()
{
    _watchManualSourceFacts();
    const SourceSpec current = _currentManualSource();
    return current.type.isEmpty() ? QVariantMap() : current.toVariantMap();
}

QVariantList VideoSettings::availableVideoSources() const
{
    QVariantList sources;
    for (const SourceName &source : kSourceNames) {
        if (source.offered) {
            sources.append(QVariantMap{ { QStringLiteral("type"), QString::fromLatin1(source.type) },
                                        { QStringLiteral("label"), tr(source.name) } });
        }
    }
    for (const QString &camera : videoInputDevices()) {
        sources.append(QVariantMap{ { QStringLiteral("type"), QStringLiteral("uvc") }, { QStringLiteral("label"), camera } });
    }
    return sources;
}

// A description copied from the history shows its credentials masked: put them back
// from the credential store, or from the source in force when that is the one meant.
VideoSettings::SourceSpec VideoSettings::_withCredentials(const SourceSpec &spec)
{
    if (!spec.holdsMask()) {
        return spec;
    }
    const QJsonObject secret = QJsonDocument::fromJson(loadSecret(historySecretKey(spec.toVariantMap())).toUtf8()).object();
    if (!secret.isEmpty()) {
        const SourceSpec full{ spec.type, secret.value(QStringLiteral("address")).toString(),
                               secret.value(QStringLiteral("stunServer")).toString() };
        if (full.masked().toVariantMap() == spec.toVariantMap()) {
            return full;
        }
    }
    const SourceSpec current = _currentManualSource();
    if (current.masked().toVariantMap() == spec.toVariantMap()) {
        return current;
    }
    return spec;
}

bool VideoSettings::_sourceAvailable(const SourceSpec &spec)
{
    if (spec.type.isEmpty()) {
        return spec.address.isEmpty() && spec.stunServer.isEmpty();
    }
    // A mask whose credentials are gone is no address.
    if (spec.holdsMask() || !spec.isValid()) {
        return false;
    }
    if (spec.type == QLatin1String("whep") && !webrtcAvailable()) {
        return false;
    }
    if (spec.type == QLatin1String("uvc")) {
        return videoInputDevices().contains(spec.address);
    }
    for (const QVariant &entry : availableVideoSources()) {
        if (entry.toMap().value(QStringLiteral("type")).toString() == spec.type) {
            return true;
        }
    }
    return false;
}

bool VideoSettings::isVideoSourceValid(const QVariantMap &source)
{
    return _sourceAvailable(_withCredentials(SourceSpec::fromVariantMap(source)));
}

bool VideoSettings::applyManualSource(const QVariantMap &source)
{
    const SourceSpec spec = _withCredentials(SourceSpec::fromVariantMap(source));
    if (!_sourceAvailable(spec)) {
        return false;
    }

    _watchManualSourceFacts();
    _applyingManualSource = true;

    if (isNetworkUdpType(spec.type)) {
        udpUrl()->setRawValue(spec.address);
    } else if (spec.type == QLatin1String("tcp-mpeg")) {
        tcpUrl()->setRawValue(spec.address);
    } else if (spec.type == QLatin1String("rtsp")) {
        rtspUrl()->setRawValue(spec.address);
    } else if (spec.type == QLatin1String("whep")) {
        whepUrl()->setRawValue(spec.address);
    }
    whepStunServer()->setRawValue(spec.type == QLatin1String("whep") ? spec.stunServer : QString());

    QString name;
    if (spec.type.isEmpty()) {
        name = disabledVideoSource;
    } else if (spec.type == QLatin1String("uvc")) {
        name = spec.address;
    } else {
        name = nameForType(spec.type);
    }
    videoSource()->setRawValue(name);

    _applyingManualSource = false;
    const SourceSpec current = _currentManualSource();
    const QVariantMap applied = current.type.isEmpty() ? QVariantMap() : current.toVariantMap();
    _refreshManualSource();

    if (!spec.type.isEmpty() && spec.isValid()) {
        // The history shows credentials masked; the store keeps them for a later apply.
        const QVariantMap entry = spec.masked().toVariantMap();
        if (spec.hasCredentials()) {
            const QJsonObject secret{ { QStringLiteral("address"), spec.address }, { QStringLiteral("stunServer"), spec.stunServer } };
            storeSecret(historySecretKey(entry), QString::fromUtf8(QJsonDocument(secret).toJson(QJsonDocument::Compact)));
        }
        QVariantList history{ entry };
        const QString address = entry.value(QStringLiteral("address")).toString().trimmed();
        for (const QVariant &old : videoSourceHistory()) {
            if (history.size() >= kMaxHistory) {
                break;
            }
            const QVariantMap oldEntry = old.toMap();
            if (oldEntry.value(QStringLiteral("type")).toString() == spec.type
                && oldEntry.value(QStringLiteral("address")).toString().trimmed() == address) {
                continue;
            }
            history.append(oldEntry);
        }
        _writeHistory(history);
    }

    emit manualSourceApplied(applied);
    return true;
}

// ---- history ----

QVariantList VideoSettings::_storedHistory() const
{
    QSettings settings;
    settings.beginGroup(_settingsGroup);
    return settings.value(kHistoryKey).toList();
}

QVariantList VideoSettings::videoSourceHistory() const
{
    QVariantList history;
    for (const QVariant &stored : _storedHistory()) {
        const SourceSpec spec = SourceSpec::fromVariantMap(stored.toMap());
        // Masked parts say nothing about the shape of the address.
        const SourceSpec shape{ spec.type, stripMasked(spec.address), stripMasked(spec.stunServer) };
        if (!shape.isValid()) {
            continue;
        }
        // An entry of an earlier version waiting in the clear is shown as the others are.
        history.append(spec.masked().toVariantMap());
        if (history.size() >= kMaxHistory) {
            break;
        }
    }
    return history;
}

void VideoSettings::_writeHistory(const QVariantList &history)
{
    QSet<QString> kept;
    for (const QVariant &entry : history) {
        kept.insert(historySecretKey(entry.toMap()));
    }
    for (const QVariant &old : _storedHistory()) {
        const QString key = historySecretKey(SourceSpec::fromVariantMap(old.toMap()).masked().toVariantMap());
        if (!kept.contains(key)) {
            removeSecret(key);
            _clearHistory.remove(key);
        }
    }
    // Entries still waiting in the clear for the store stay as they were.
    QVariantList written;
    for (const QVariant &entry : history) {
        const auto clear = _clearHistory.constFind(historySecretKey(entry.toMap()));
        written.append(clear == _clearHistory.constEnd() ? entry : QVariant(*clear));
    }
    QSettings settings;
    settings.beginGroup(_settingsGroup);
    settings.setValue(kHistoryKey, written);
    emit videoSourceHistoryChanged();
}

void VideoSettings::removeVideoSourceHistory(int index)
{
    QVariantList history = videoSourceHistory();
    if (index < 0 || index >= history.size()) {
        return;
    }
    history.removeAt(index);
    _writeHistory(history);
}

// Earlier versions kept the history with credentials in the clear: each entry stays so
// until the store keeps its credentials for good (or the user chose this session only).
void VideoSettings::_secureStoredHistory()
{
    for (const QVariant &value : _storedHistory()) {
        if (value.typeId() != QMetaType::QVariantMap) {
            continue;
        }
        const SourceSpec spec = SourceSpec::fromVariantMap(value.toMap());
        if (!spec.hasCredentials()) {
            continue;
        }
        const QVariantMap entry = spec.masked().toVariantMap();
        const QString key = historySecretKey(entry);
        const QVariantMap clear = value.toMap();
        _clearHistory.insert(key, clear);
        const QJsonObject secret{ { QStringLiteral("address"), spec.address }, { QStringLiteral("stunServer"), spec.stunServer } };
        storeSecret(key, QString::fromUtf8(QJsonDocument(secret).toJson(QJsonDocument::Compact)),
                    {this, [this, key, clear, entry](bool) {
                         _clearHistory.remove(key);
                         QVariantList history = _storedHistory();
                         for (QVariant &item : history) {
                             if (item.toMap() == clear) {
                                 item = entry;
                             }
                         }
                         QSettings settings;
                         settings.beginGroup(_settingsGroup);
                         settings.setValue(kHistoryKey, history);
                     },
                     true});
    }
}

#include "moc_VideoSettings.cpp"
