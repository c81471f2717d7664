#pragma once

#include "LinkConfiguration.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>

class LinkInterface;
class QUrl;
class Vehicle;
class VideoSettings;
class ZVRVideoStreamInfo;

// Which source the video plays, first found first: the Merovo terminal's stream while one is
// set; the source set on a connected link of the active vehicle (its primary link, then the
// link chosen before while it stays usable, then any); the active camera's stream; the source
// the user set by hand.
class VideoSourceSelector
{
public:
    struct Choice
    {
        VideoSourceSpec spec;
        QString uri;
        QString uvcDevice;
        QString stunServer;
        // What the page says stands in for the user's source; empty when nothing does.
        QString shownDescription;
        const char *kind = "Manual"; // for the log
        bool enabled = false;
        bool configured = false;
        bool fromCamera = false;
        bool overridden = false;
    };

    explicit VideoSourceSelector(VideoSettings *settings) : _videoSettings(settings) {}

    // False when the address is not one the video can play.
    bool activateOverride(const QUrl &url, const QString &description);
    // False when none was set.
    bool deactivateOverride();
    bool overrideActive() const { return _overrideActive; }

    // cameraStreams: the active camera's stream descriptions, the thermal one left out.
    Choice choose(const QList<std::shared_ptr<LinkInterface>> &links, Vehicle *vehicle,
                  const QList<const ZVRVideoStreamInfo *> &cameraStreams);

private:
    bool _linkHasUsableVideoSource(const std::shared_ptr<LinkInterface> &link, Vehicle *vehicle) const;

    QPointer<VideoSettings> _videoSettings;
    QString _overrideUrl;
    QString _overrideDescription;
    bool _overrideActive = false;
    std::weak_ptr<LinkConfiguration> _sourceLinkConfig; // the link chosen before
};
