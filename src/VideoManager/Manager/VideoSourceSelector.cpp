#include "VideoSourceSelector.h"

#include "LinkInterface.h"
#include "MerovoRedact.h"
#include "Vehicle.h"
#include "VehicleLinkManager.h"
#include "VideoSettings.h"
#include "VideoStreamAddress.h"
#include "ZVRLoggingCategory.h"
#include "ZVRVideoStreamInfo.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QUrl>

ZVR_LOGGING_CATEGORY(VideoSourceSelectorLog, "Video.VideoManager")

bool VideoSourceSelector::activateOverride(const QUrl &url, const QString &description)
{
    const QString text = url.toString();
    const VideoSourceSpec spec{ VideoStreamAddress::isWhepScheme(url.scheme()) ? QStringLiteral("whep") : QStringLiteral("rtsp"), text, QString() };
    if (!spec.isValid() || !_videoSettings || !_videoSettings->isVideoSourceValid(spec.toVariantMap())) {
        qCWarning(VideoSourceSelectorLog) << "activateMerovoVideoOverride: ignoring invalid or unsupported source" << VideoStreamAddress::forLog(text);
        return false;
    }
    _overrideUrl = text;
    _overrideDescription = MerovoRedact::sanitize(description.trimmed());
    _overrideActive = true;
    return true;
}

bool VideoSourceSelector::deactivateOverride()
{
    if (!_overrideActive) {
        return false;
    }
    _overrideActive = false;
    _overrideUrl.clear();
    _overrideDescription.clear();
    return true;
}

VideoSourceSelector::Choice VideoSourceSelector::choose(const QList<std::shared_ptr<LinkInterface>> &links,
                                                       Vehicle *vehicle,
                                                       const QList<const ZVRVideoStreamInfo *> &cameraStreams)
{
    Choice choice;
    VideoSourceSpec &spec = choice.spec;
    QString &uri = choice.uri;
    QString &uvcDevice = choice.uvcDevice;
    bool &enabled = choice.enabled;
    bool &configured = choice.configured;
    bool &fromCamera = choice.fromCamera;
    bool &overridden = choice.overridden;
    QString description;
    const auto fromSpec = [&spec, &uri, &uvcDevice, &configured] {
        uri = VideoStreamAddress::fromSourceSpec(spec);
        if (spec.type == QLatin1String("whep")) {
            uri = VideoStreamAddress::toWhepUrl(uri);
        }
        if (spec.type == QLatin1String("uvc")) {
            uvcDevice = spec.address;
            configured = !uvcDevice.isEmpty();
        } else {
            configured = !uri.isEmpty();
        }
    };

    bool chosen = false;
    if (_overrideActive) {
        const bool whep = VideoStreamAddress::isWhepScheme(QUrl(_overrideUrl).scheme());
        spec = { whep ? QStringLiteral("whep") : QStringLiteral("rtsp"), _overrideUrl, QString() };
        uri = whep ? VideoStreamAddress::toWhepUrl(_overrideUrl) : _overrideUrl;
        description = QStringLiteral("Merovo stream");
        enabled = configured = overridden = spec.isValid();
        chosen = true;
    }
    if (!chosen) {
        SharedLinkInterfacePtr link;
        if (vehicle && vehicle->vehicleLinkManager()) {
            SharedLinkInterfacePtr primary = vehicle->vehicleLinkManager()->primaryLink();
            if (_linkHasUsableVideoSource(primary, vehicle)) {
                link = primary;
            }
        }
        // Stay on the link chosen before while it stays usable.
        if (!link) {
            if (const SharedLinkConfigurationPtr sticky = _sourceLinkConfig.lock()) {
                for (const SharedLinkInterfacePtr &candidate : links) {
                    if (candidate && candidate->linkConfiguration() == sticky && _linkHasUsableVideoSource(candidate, vehicle)) {
                        link = candidate;
                        break;
                    }
                }
            }
        }
        if (!link) {
            for (const SharedLinkInterfacePtr &candidate : links) {
                if (_linkHasUsableVideoSource(candidate, vehicle)) {
                    link = candidate;
                    break;
                }
            }
        }
        if (link) {
            const SharedLinkConfigurationPtr config = link->linkConfiguration();
            spec = VideoSourceSpec::fromVariantMap(config->videoSource());
            description = QStringLiteral("Link: %1").arg(config->name());
            _sourceLinkConfig = config;
            fromSpec();
            enabled = true;
            overridden = true;
            chosen = true;
        } else {
            _sourceLinkConfig.reset();
        }
    }
    if (!chosen) {
        for (const ZVRVideoStreamInfo *info : cameraStreams) {
            if (!info || info->isThermal() || info->uri().isEmpty()) {
                continue;
            }
            VideoSourceSpec found;
            const QString found_uri = VideoStreamAddress::fromStreamInfo(info, &found);
            if (!found_uri.isEmpty()) {
                spec = found;
                uri = found_uri;
                enabled = configured = fromCamera = true;
                chosen = true;
                break;
            }
        }
    }
    if (!chosen && _videoSettings) {
        spec = VideoSourceSpec::fromVariantMap(_videoSettings->manualSource());
        if (spec.isValid()) {
            fromSpec();
            enabled = _videoSettings->streamEnabled()->rawValue().toBool();
        } else {
            spec = {};
        }
    }

    choice.stunServer = spec.type == QLatin1String("whep") ? spec.stunServer.trimmed() : QString();
    if (overridden) {
        // Translated where the manager chose the source before.
        choice.shownDescription = _overrideActive && !_overrideDescription.isEmpty()
                                      ? QCoreApplication::translate("VideoManager", "Merovo terminal: %1").arg(_overrideDescription)
                                      : description;
    }
    choice.kind = _overrideActive                                                 ? "Merovo"
                  : overridden && description.startsWith(QLatin1String("Link:")) ? "Link"
                  : fromCamera                                                   ? "Camera"
                                                                                 : "Manual";
    return choice;
}

bool VideoSourceSelector::_linkHasUsableVideoSource(const std::shared_ptr<LinkInterface> &link, Vehicle *vehicle) const
{
    if (!link || !link->isConnected()) {
        return false;
    }
    const SharedLinkConfigurationPtr config = link->linkConfiguration();
    if (!config) {
        return false;
    }
    const VideoSourceSpec spec = VideoSourceSpec::fromVariantMap(config->videoSource());
    if (!spec.isValid() || !_videoSettings || !_videoSettings->isVideoSourceValid(spec.toVariantMap())) {
        return false;
    }
    if (!vehicle) {
        return true;
    }
    VehicleLinkManager *links = vehicle->vehicleLinkManager();
    return links && links->containsLink(link.get());
}
