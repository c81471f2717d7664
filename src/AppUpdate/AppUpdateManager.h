#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

// Checks the signed update feed and installs updates through the installer framework.
// This build carries only the framework's stand-in, so no installation is updatable
// and there is never a pending update.
class AppUpdateManager : public QObject
{
    Q_OBJECT

public:
    static AppUpdateManager *instance();

    // Starts the update manager; called once at start-up (not in a boot test).
    void init();

    // Whether the running installation can be updated through the installer framework.
    bool isUpdatableInstall();

    // Starts an update check; a request while another update operation runs is ignored.
    void _startCheck(const QString &text, bool flag);

    // Applies a downloaded update as the application ends.
    void applyPendingUpdateAtShutdown();

private:
    explicit AppUpdateManager(QObject *parent = nullptr);
};
