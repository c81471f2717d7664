#pragma once

#include "TestArchive.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

// Archive installs and their release files for the update tests: an install folder with
// install.json and bin/zelvaro, packages holding the next one, and the feed naming them.
namespace TestInstall {

inline bool writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

inline QByteArray installJson(const QString &version)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("version"), version}}).toJson(QJsonDocument::Compact);
}

// <prefix>/install.json and <prefix>/bin/zelvaro (holding "program <version>").
inline bool makeInstall(const QString &prefix, const QString &version)
{
    return writeFile(prefix + QStringLiteral("/install.json"), installJson(version))
           && writeFile(prefix + QStringLiteral("/bin/zelvaro"), "program " + version.toLatin1());
}

inline QByteArray programOf(const QString &prefix)
{
    QFile file(prefix + QStringLiteral("/bin/zelvaro"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bytes of a .tar.zst package holding the install of version (plus any extra entries).
inline QByteArray package(const QString &version, const QList<TestArchive::Entry> &extra = {})
{
    QList<TestArchive::Entry> entries{{QStringLiteral("install.json"), installJson(version)},
                                      {QStringLiteral("bin/zelvaro"), "program " + version.toLatin1()}};
    entries.append(extra);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("package.tar.zst"));
    if (!TestArchive::write(path, entries, TestArchive::Container::TarZstd)) {
        return QByteArray();
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QString sha256(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

struct Release
{
    QString version;
    QString fileName;
    QString sha256;
    qint64 size = 0;
    QString type = QStringLiteral("Full");
};

inline Release releaseOf(const QString &version, const QByteArray &packageBytes)
{
    return {version, QStringLiteral("zelvaro-%1-linux-full.tar.zst").arg(version), sha256(packageBytes), packageBytes.size()};
}

inline QByteArray feed(const QList<Release> &releases)
{
    QJsonArray assets;
    for (const Release &r : releases) {
        assets.append(QJsonObject{{QStringLiteral("PackageId"), QStringLiteral("zelvaro")},
                                  {QStringLiteral("Version"), r.version},
                                  {QStringLiteral("Type"), r.type},
                                  {QStringLiteral("FileName"), r.fileName},
                                  {QStringLiteral("SHA256"), r.sha256},
                                  {QStringLiteral("Size"), double(r.size)},
                                  {QStringLiteral("NotesMarkdown"), QStringLiteral("Notes of %1").arg(r.version)}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("Assets"), assets}}).toJson(QJsonDocument::Compact);
}

} // namespace TestInstall
