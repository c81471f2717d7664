#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// Captures every log line while it lives, with the given filter rules enabled
// ("Video.GStreamer.HwBuffers.GstGlBridge.info=true").
class LogCapture
{
public:
    explicit LogCapture(const QString &filterRules = {});
    ~LogCapture();
    Q_DISABLE_COPY_MOVE(LogCapture)
    QStringList lines() const;
    // Lines containing text.
    int count(const QString &text) const;
    void clear();
};
