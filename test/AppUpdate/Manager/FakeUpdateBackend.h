#pragma once

#include "IVelopackBackend.h"

#include <QtCore/QMutex>
#include <QtCore/QSemaphore>

#include <atomic>

// An installer that answers as scripted and records what it was asked. A held download
// waits for release() so a test can act while it runs.
class FakeUpdateBackend : public AppUpdate::IVelopackBackend
{
public:
    struct Script
    {
        bool installed = true;
        AppUpdate::CheckResult check;
        AppUpdate::DownloadResult download{true, {}};
        bool holdDownload = false;
        bool applyOk = true;
    };

    struct Record
    {
        QString feedUrl;
        QString channel;
        bool allowDowngrade = false;
        int checks = 0;
        int downloads = 0;
        int applies = 0;
        bool silent = false;
    };

    explicit FakeUpdateBackend(Script script, Record *record) : _script(std::move(script)), _record(record) {}

    bool isInstalled() override { return _script.installed; }

    AppUpdate::CheckResult checkForUpdates(const QString &feedUrl, const QString &explicitChannel, bool allowDowngrade) override
    {
        QMutexLocker lock(&_mutex);
        _record->feedUrl = feedUrl;
        _record->channel = explicitChannel;
        _record->allowDowngrade = allowDowngrade;
        ++_record->checks;
        return _script.check;
    }

    AppUpdate::DownloadResult downloadUpdates(const AppUpdate::FeedTarget &, const std::function<void(int)> &progress) override
    {
        {
            QMutexLocker lock(&_mutex);
            ++_record->downloads;
        }
        if (progress) {
            progress(40);
        }
        if (_script.holdDownload) {
            _released.acquire();
        }
        return _script.download;
    }

    bool waitExitThenApplyUpdates(const AppUpdate::FeedTarget &, bool silent, bool, QString *error) override
    {
        QMutexLocker lock(&_mutex);
        ++_record->applies;
        _record->silent = silent;
        if (!_script.applyOk && error) {
            *error = QStringLiteral("helper missing");
        }
        return _script.applyOk;
    }

    void release() { _released.release(); }

private:
    Script _script;
    Record *_record;
    QMutex _mutex; // guards *_record: written on the pool thread, read by the test
    QSemaphore _released;
};
