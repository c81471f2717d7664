#pragma once

#include "IVelopackBackend.h"

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

// The installer for archive installs: a user-writable folder holding install.json with the
// program in its bin/ folder. The feed "releases.<channel>.json" beside the feed URL names
// the full packages (.tar.zst); the chosen one is downloaded into a private staging folder,
// and at exit a helper copied there waits for the program to end, checks the package again,
// unpacks it beside the install and swaps the folders.
namespace AppUpdate {

class ArchiveInstallBackend : public IVelopackBackend
{
public:
    struct Config
    {
        QString executablePath;   // empty: this program
        QString runningVersion;   // empty: the application's version without its "v"
        QString stagingDir;       // empty: "AppUpdate" in the user's cache folder
        QString helperPath;       // empty: zelvaro-update-apply beside the executable
        qint64 awaitedPid = 0;    // the process the helper waits for; 0: this one
    };

    static constexpr qint64 kMaxFeedBytes = 4 * 1024 * 1024;
    static constexpr qint64 kMaxPackageBytes = qint64(1024) * 1024 * 1024;
    static constexpr const char *kHelperName = "zelvaro-update-apply";

    ArchiveInstallBackend();
    explicit ArchiveInstallBackend(Config config);

    bool isInstalled() override;
    CheckResult checkForUpdates(const QString &feedUrl, const QString &explicitChannel, bool allowDowngrade) override;
    DownloadResult downloadUpdates(const FeedTarget &target, const std::function<void(int)> &progress) override;
    bool waitExitThenApplyUpdates(const FeedTarget &target, bool silent, bool restart, QString *error) override;

    // The install folder this program runs from, or empty with the reason it is not one.
    QString installPrefix(QString *reason = nullptr) const;
    // https, or http to this machine only (for tests and local mirrors).
    static bool isSecureUrl(const QUrl &url);
    // A file name that stays where it is put: no folders, no "..", nothing hidden.
    static bool isPlainFileName(const QString &name);
    // Picks the release to offer from a feed document; nullopt with the reason in error
    // when the feed is unusable, a target with an empty version when there is none.
    static std::optional<FeedTarget> chooseTarget(const QByteArray &feed, const QString &runningVersion,
                                                  bool allowDowngrade, QString *error);

private:
    bool _ensureStagingDir(QString *error) const;
    // Fetches url into path on this thread (a pool thread has no event loop of its own).
    static bool _fetch(const QUrl &url, const QString &path, qint64 maxBytes, const QString &expectedHash,
                       const std::function<void(int)> &progress, QString *error);

    Config _config;
    QString _feedUrl;
    std::optional<FeedTarget> _checked;
    QString _downloadedPath;
};

} // namespace AppUpdate
