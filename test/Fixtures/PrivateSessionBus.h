#pragma once

#include "TestWait.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

// A session bus of the test's own (dbus-run-session), with or without a key store on it:
// gnome-keyring's Secret Service with an unlocked login keyring in a private home. Nothing
// on the bus is started on demand, so "no key store" stays so. Ends with the object.
class PrivateSessionBus
{
public:
    enum class Kind { Plain, WithKeyStore };

    PrivateSessionBus() = default;
    ~PrivateSessionBus() { stop(); }
    PrivateSessionBus(const PrivateSessionBus &) = delete;
    PrivateSessionBus &operator=(const PrivateSessionBus &) = delete;

    // Whether this machine has what the kind needs; why not, when it has not.
    static bool available(Kind kind, QString *why = nullptr)
    {
        QStringList tools{QStringLiteral("dbus-run-session"), QStringLiteral("dbus-send")};
        if (kind == Kind::WithKeyStore) {
            tools << QStringLiteral("gnome-keyring-daemon") << QStringLiteral("secret-tool");
        }
        for (const QString &tool : tools) {
            if (QStandardPaths::findExecutable(tool).isEmpty()) {
                if (why) {
                    *why = tool + QStringLiteral(" is not installed (tools/setup.sh installs it)");
                }
                return false;
            }
        }
        return true;
    }

    // Starts the bus and, for WithKeyStore, the key store, and waits until it answers.
    bool start(Kind kind)
    {
        if (!_dir.isValid()) {
            return false;
        }
        const QString config = _dir.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) {
            return false;
        }
        // A session bus without service files: nothing is activated behind the test's back.
        file.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                                  "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                  "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
                                  "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                  "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                       .toUtf8());
        file.close();

        QString script = QStringLiteral("echo \"bus=$DBUS_SESSION_BUS_ADDRESS\"\n");
        if (kind == Kind::WithKeyStore) {
            // The keyring's home is the fixture's; the password unlocks (and first creates) it.
            script += QStringLiteral(
                "mkdir -p -m 700 \"$KEYRING_HOME/run\"\n"
                "printf test | HOME=\"$KEYRING_HOME\" XDG_DATA_HOME=\"$KEYRING_HOME/data\" "
                "XDG_RUNTIME_DIR=\"$KEYRING_HOME/run\" gnome-keyring-daemon "
                "--foreground --unlock --components=secrets >\"$KEYRING_HOME.log\" 2>&1 & keyring=$!\n"
                "until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus "
                "org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'; do\n"
                "  kill -0 $keyring 2>/dev/null || { cat \"$KEYRING_HOME.log\" >&2; exit 1; }\n"
                "  sleep 0.05\n"
                "done\n");
        }
        script += QStringLiteral("echo ready\nread _ignored\n");
        if (kind == Kind::WithKeyStore) {
            script += QStringLiteral("kill $keyring; wait $keyring\n");
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KEYRING_HOME"), _dir.filePath(QStringLiteral("keyring")));
        _process.setProcessEnvironment(env);
        _process.setProcessChannelMode(QProcess::SeparateChannels);
        _process.start(QStringLiteral("dbus-run-session"),
                       {QStringLiteral("--config-file=") + config, QStringLiteral("--"), QStringLiteral("sh"),
                        QStringLiteral("-c"), script});
        if (!_process.waitForStarted(TestWait::kHangGuardMs)) {
            return false;
        }
        QByteArray out;
        while (!out.contains("ready\n")) {
            if (!_process.waitForReadyRead(TestWait::kHangGuardMs)) {
                qWarning() << "private session bus did not start:" << out << _process.readAllStandardError();
                return false;
            }
            out += _process.readAllStandardOutput();
        }
        for (const QByteArray &line : out.split('\n')) {
            if (line.startsWith("bus=")) {
                _address = QString::fromUtf8(line.mid(4));
            }
        }
        return !_address.isEmpty();
    }

    void stop()
    {
        if (_process.state() == QProcess::NotRunning) {
            return;
        }
        _process.closeWriteChannel();
        if (!_process.waitForFinished(TestWait::kHangGuardMs)) {
            _process.kill();
            _process.waitForFinished(TestWait::kHangGuardMs);
        }
    }

    QString address() const { return _address; }

    // A bus for the test process itself, in DBUS_SESSION_BUS_ADDRESS; null when it did not
    // start. It stays until the process ends: the key store's bus connection ends the process
    // (SIGTERM) when its bus goes away, and the helper sees its end of the pipe close.
    static PrivateSessionBus *forThisProcess(Kind kind)
    {
        auto *bus = new PrivateSessionBus();
        if (!bus->start(kind)) {
            delete bus;
            return nullptr;
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus->address().toUtf8());
        return bus;
    }

    // What the key store holds under these attributes (secret-tool lookup), or empty.
    QString lookup(const QStringList &attributes) const
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), _address);
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral("secret-tool"), QStringList{QStringLiteral("lookup")} + attributes);
        if (!tool.waitForFinished(TestWait::kHangGuardMs) || tool.exitCode() != 0) {
            return QString();
        }
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

private:
    QTemporaryDir _dir;
    QProcess _process;
    QString _address;
};
