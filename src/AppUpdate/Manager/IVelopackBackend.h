#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QString>

#include <functional>

namespace AppUpdate {

// The release a feed check found.
struct FeedTarget
{
    QString version;
    QString fileName;
    QString sha256;
    quint64 size = 0;
    QString notesMarkdown;
    QString notesHtml;
    bool isDowngrade = false;
};

struct CheckResult
{
    enum Status { Available = 0, NoUpdate = 1, NotInstalled = 2, Failed = 3 };
    int status = Failed;
    FeedTarget target;
    QString error;
};

struct DownloadResult
{
    bool ok = false;
    QString error;
};

// The update manager's only door to the installer. A check remembers what it found so the
// download and the apply use exactly that target; every failure comes back as a result.
// checkForUpdates and downloadUpdates run on a pool thread, never two at a time.
class IVelopackBackend
{
public:
    virtual ~IVelopackBackend() = default;
    virtual bool isInstalled() = 0;
    virtual CheckResult checkForUpdates(const QString &feedUrl, const QString &explicitChannel, bool allowDowngrade) = 0;
    virtual DownloadResult downloadUpdates(const FeedTarget &target, const std::function<void(int)> &progress) = 0;
    virtual bool waitExitThenApplyUpdates(const FeedTarget &target, bool silent, bool restart, QString *error) = 0;
};

} // namespace AppUpdate

// Carried by queued signals and signal spies.
Q_DECLARE_METATYPE(AppUpdate::CheckResult)
