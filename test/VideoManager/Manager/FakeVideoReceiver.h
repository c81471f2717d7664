#pragma once

#include "VideoReceiver.h"

#include <QtCore/QStringList>

// A receiver that only records what it is asked; the test answers through its completion
// signals, as the real receiver's worker would.
class FakeVideoReceiver : public VideoReceiver
{
    Q_OBJECT

public:
    explicit FakeVideoReceiver(const QString &name, QObject *parent = nullptr)
        : VideoReceiver(parent)
    {
        setName(name);
    }

    // "start <uri>", "stop", "startDecoding", "startRecording <file> <format>", "stopRecording", "screenshot <file>".
    QStringList calls;

    int count(const QString &prefix) const
    {
        int n = 0;
        for (const QString &call : calls) {
            n += call.startsWith(prefix) ? 1 : 0;
        }
        return n;
    }

public slots:
    void start(uint32_t) override { calls.append(QStringLiteral("start ") + _uri); }
    void stop() override { calls.append(QStringLiteral("stop")); }
    void startDecoding(VideoSinkHandle) override { calls.append(QStringLiteral("startDecoding")); }
    void stopDecoding() override { calls.append(QStringLiteral("stopDecoding")); }
    void startRecording(const QString &file, VideoReceiver::FILE_FORMAT format) override
    {
        calls.append(QStringLiteral("startRecording %1 %2").arg(file).arg(int(format)));
    }
    void stopRecording() override { calls.append(QStringLiteral("stopRecording")); }
    void takeScreenshot(const QString &file) override { calls.append(QStringLiteral("screenshot ") + file); }
};
