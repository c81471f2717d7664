#pragma once

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>

#include <memory>

#include "CredentialStore.h"

// A fresh settings file per test: QSettings() of the groups then reads and writes only
// a file in a temporary folder, and the credential store starts empty, on its file.
class FreshSettings
{
public:
    FreshSettings()
        : _dir(std::make_unique<QTemporaryDir>())
    {
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _dir->path());
        CredentialStore::instance()->setKeychainEnabled(false);
        QFile::remove(CredentialStore::instance()->fallbackFilePath());
    }

    bool isValid() const { return _dir->isValid(); }
    QString path(const QString &name) const { return _dir->filePath(name); }

    // The settings file's text as written to disk.
    static QByteArray fileText()
    {
        QSettings settings;
        settings.sync();
        QFile file(settings.fileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    std::unique_ptr<QTemporaryDir> _dir;
};
