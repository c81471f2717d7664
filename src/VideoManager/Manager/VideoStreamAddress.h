#pragma once

#include <QtCore/QString>

class ZVRVideoStreamInfo;
struct VideoSourceSpec;

// The address a receiver plays, from a source the user set or a camera's stream description.
// Pure functions of their input: outside text is checked here, once.
class VideoStreamAddress
{
public:
    // The address a stream description names; empty when it names nothing usable.
    static QString fromStreamInfo(const ZVRVideoStreamInfo *info, VideoSourceSpec *spec = nullptr);
    static QString fromSourceSpec(const VideoSourceSpec &spec);
    // host:port[?query] of a URL of the given scheme, a bare port when allowed; empty when
    // the text is a URL of another kind.
    static QString normalize(const QString &text, const QString &scheme, bool allowBarePort);
    static bool isWhepScheme(const QString &scheme);
    static QString toWhepUrl(const QString &text);
    // An address for the log: without its user info or any secret.
    static QString forLog(const QString &uri);
};
