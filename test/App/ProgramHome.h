#pragma once

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QUdpSocket>

// A private home for one start of the real program: its settings, data, cache and runtime
// folders, a port of its own for vehicles and a map that asks the discard port (forced
// settings, which no settings reset removes).
class ProgramHome
{
public:
    bool prepare()
    {
        if (!_home.isValid()) {
            return false;
        }
        for (const char *dir : {"config/Zelvaro", "cache", "data", "run", "tmp"}) {
            if (!QDir().mkpath(_home.filePath(QLatin1String(dir)))) {
                return false;
            }
        }
        QFile::setPermissions(_home.filePath(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QUdpSocket probe;
        if (!probe.bind(QHostAddress::LocalHost, 0)) {
            return false;
        }
        const QString dir = _home.filePath(QStringLiteral("Documents/ZVR-Brantel-Mod/Settings"));
        QFile file(dir + QStringLiteral("/forced.settings"));
        if (!QDir().mkpath(dir) || !file.open(QIODevice::WriteOnly)) {
            return false;
        }
        const auto forced = [](const QJsonValue &value) { return QJsonObject{{"forceRawValue", value}}; };
        const QJsonObject groups{
            {"AutoConnect", QJsonObject{{"udpListenPort", forced(int(probe.localPort()))}}},
            {"FlightMap", QJsonObject{{"mapProvider", forced("CustomURL")}, {"mapType", forced("Custom")}}},
            {"", QJsonObject{{"customURL", forced("http://127.0.0.1:9/{z}/{x}/{y}.png")}}},
        };
        const QJsonObject root{{"fileType", "Settings"}, {"version", 1}, {"groups", groups}};
        return file.write(QJsonDocument(root).toJson()) > 0;
    }

    QString settingsFile() const { return _home.filePath(QStringLiteral("config/Zelvaro/ZVR-Brantel-Mod.ini")); }
    QString filePath(const QString &name) const { return _home.filePath(name); }

    // The program's environment: this home, compiled QML and the GStreamer registry in
    // compiledCache (kept across starts: built afresh they cost seconds), no log settings.
    QProcessEnvironment environment(const QTemporaryDir &compiledCache) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), _home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), _home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), _home.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), _home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), _home.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("TMPDIR"), _home.filePath(QStringLiteral("tmp")));
        env.insert(QStringLiteral("QML_DISK_CACHE_PATH"), compiledCache.filePath(QStringLiteral("qml")));
        env.insert(QStringLiteral("GST_REGISTRY_1_0"), compiledCache.filePath(QStringLiteral("gst-registry.bin")));
        env.remove(QStringLiteral("ZVR_LOG_LEVEL"));
        env.remove(QStringLiteral("QT_LOGGING_RULES"));
        return env;
    }

private:
    QTemporaryDir _home;
};
