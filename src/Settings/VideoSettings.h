#pragma once

#include "SettingsGroup.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The video source with its stream addresses, the display and recording options and
// the receiver tuning the video subsystem reads. Also presents the selection as a manual
// source description (type, address, STUN server) with a short history of applied ones.
//
// Credentials inside stream URLs never reach the settings file: the file holds the URL
// with them masked, the credential store holds the URL itself.
class VideoSettings : public SettingsGroup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit VideoSettings(QObject *parent = nullptr);
    ~VideoSettings() override;

    DEFINE_SETTINGFACT(videoSource)
    DEFINE_SETTINGFACT(udpUrl)
    DEFINE_SETTINGFACT(tcpUrl)
    DEFINE_SETTINGFACT(rtspUrl)
    DEFINE_SETTINGFACT(whepUrl)
    DEFINE_SETTINGFACT(whepStunServer)
    DEFINE_SETTINGFACT(aspectRatio)
    DEFINE_SETTINGFACT(videoFit)
    DEFINE_SETTINGFACT(gridLines)
    DEFINE_SETTINGFACT(showRecControl)
    DEFINE_SETTINGFACT(recordingFormat)
    DEFINE_SETTINGFACT(maxVideoSize)
    DEFINE_SETTINGFACT(enableStorageLimit)
    DEFINE_SETTINGFACT(rtspTimeout)
    DEFINE_SETTINGFACT(streamEnabled)
    DEFINE_SETTINGFACT(disableWhenDisarmed)
    DEFINE_SETTINGFACT(lowLatencyMode)
    DEFINE_SETTINGFACT(rtpJitterLatencyMs)
    DEFINE_SETTINGFACT(rtspAutoReconnect)
    DEFINE_SETTINGFACT(forceVideoDecoder)
    DEFINE_SETTINGFACT(forceCpuVideoPath)
    DEFINE_SETTINGFACT(videoConversionElement)
    DEFINE_SETTINGFACT(disablePixelAspectRatio)

    Q_PROPERTY(bool streamConfigured READ streamConfigured NOTIFY streamConfiguredChanged)
    Q_PROPERTY(QVariantMap manualSource READ manualSource NOTIFY manualSourceChanged)
    Q_PROPERTY(QVariantList videoSourceHistory READ videoSourceHistory NOTIFY videoSourceHistoryChanged)
    Q_PROPERTY(QVariantList availableVideoSources READ availableVideoSources CONSTANT)
    Q_PROPERTY(bool webrtcAvailable READ webrtcAvailable CONSTANT)
    Q_PROPERTY(QString rtspVideoSource MEMBER rtspVideoSource CONSTANT)
    Q_PROPERTY(QString webrtcVideoSource MEMBER webrtcVideoSource CONSTANT)
    Q_PROPERTY(QString udp264VideoSource MEMBER udp264VideoSource CONSTANT)
    Q_PROPERTY(QString udp265VideoSource MEMBER udp265VideoSource CONSTANT)
    Q_PROPERTY(QString tcpVideoSource MEMBER tcpVideoSource CONSTANT)
    Q_PROPERTY(QString mpegtsVideoSource MEMBER mpegtsVideoSource CONSTANT)
    Q_PROPERTY(QString disabledVideoSource MEMBER disabledVideoSource CONSTANT)

    // Whether a stream can be started from the current settings.
    bool streamConfigured();
    // Whether "WebRTC Video Stream" can be selected.
    bool webrtcAvailable() const;

    // The current selection as a description; empty when nothing is selected.
    QVariantMap manualSource();
    QVariantList availableVideoSources() const;
    // Most recent first, at most five. Addresses show their credentials masked; applying
    // an entry as listed restores them from the credential store.
    QVariantList videoSourceHistory() const;

    Q_INVOKABLE bool isVideoSourceValid(const QVariantMap &source);
    Q_INVOKABLE bool applyManualSource(const QVariantMap &source);
    Q_INVOKABLE void removeVideoSourceHistory(int index);

    // Called by the video manager once its back end is up: drops decoder families the
    // back end lacks.
    void pruneUnavailableDecoders();

    // True for the empty name (probe automatically) and for an installed GStreamer
    // element factory of the video converter class.
    static bool isVideoConversionElementAvailable(const QString &factoryName);

    // What the settings need from the video subsystem, which sits above them and
    // installs these when it starts. Unset, there is no video manager and no camera.
    struct VideoBackend {
        std::function<bool()> autoStreamConfigured;      // a camera configured the stream itself
        std::function<bool()> effectiveSourceResolved;   // the source in force has an address or camera
        std::function<QStringList()> videoInputDevices;  // descriptions of the local cameras
        std::function<QList<int>()> availableDecoderFamilies;
    };
    static void setVideoBackend(const VideoBackend &backend);

    // Masks user info and tokens of a URL for display and logs.
    static QString maskCredentials(const QString &url);

    const QString rtspVideoSource = QStringLiteral("RTSP Video Stream");
    const QString webrtcVideoSource = QStringLiteral("WebRTC Video Stream");
    const QString udp264VideoSource = QStringLiteral("UDP h.264 Video Stream");
    const QString udp265VideoSource = QStringLiteral("UDP h.265 Video Stream");
    const QString tcpVideoSource = QStringLiteral("TCP-MPEG2 Video Stream");
    const QString mpegtsVideoSource = QStringLiteral("MPEG-TS Video Stream");
    const QString disabledVideoSource = QStringLiteral("Video Stream Disabled");

signals:
    void streamConfiguredChanged(bool configured);
    void manualSourceChanged(const QVariantMap &source);
    void videoSourceHistoryChanged();
    void manualSourceApplied(const QVariantMap &source);

private slots:
    void _configChanged(const QVariant &value);

private:
    struct SourceSpec;

    void _watchManualSourceFacts();
    void _refreshManualSource();
    SourceSpec _currentManualSource();
    bool _sourceAvailable(const SourceSpec &spec);
    SourceSpec _withCredentials(const SourceSpec &spec);

    void _migrateGpuZeroCopy();
    void _secureUrlFact(SettingsFact *fact);
    void _persistUrlFact(SettingsFact *fact);
    QVariantList _storedHistory() const;
    void _writeHistory(const QVariantList &history);
    void _secureStoredHistory();
    // History entries of an earlier version still in the clear, by their credential key.
    QHash<QString, QVariantMap> _clearHistory;
    void _connectConfigChanged(SettingsFact *fact);

    QVariantMap _manualSource;
    bool _watchingManualSourceFacts = false;
    bool _applyingManualSource = false;
    bool _manualSourceTracked = false;
};
