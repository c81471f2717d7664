#pragma once

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <functional>
#include <memory>

#include "CredentialStore.h"
#include "Fact.h"
#include "SettingsFileFormat.h"
#include "SettingsGroup.h"

// A fresh settings file per test, in the program's own format: QSettings() of the groups then
// reads and writes only a file in a temporary folder, and the credential store starts empty,
// on its file.
class FreshSettings
{
public:
    FreshSettings()
        : _dir(std::make_unique<QTemporaryDir>())
    {
        SettingsFileFormat::install();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _dir->path());
        CredentialStore::instance()->setKeychainEnabled(false);
        // These tests keep their secrets in the file, as a user who agreed to it.
        CredentialStore::instance()->setFileConsent(CredentialStore::FileAllowed);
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

using SettingsFactory = std::function<SettingsGroup *()>;

// The Fact* property of a key; reading it runs the key's accessor.
inline Fact *settingsFact(SettingsGroup *group, const QString &key)
{
    return group->property(key.toUtf8().constData()).value<Fact *>();
}

// Compares by the expected type: a bool must stay a bool, a number the same number.
inline bool sameValue(const QVariant &actual, const QVariant &expected)
{
    switch (expected.typeId()) {
    case QMetaType::QString:
        return actual.toString() == expected.toString();
    case QMetaType::Bool:
        return actual.typeId() == QMetaType::Bool && actual.toBool() == expected.toBool();
    case QMetaType::Double:
    case QMetaType::Float:
        // A float fact holds only float precision.
        if (actual.typeId() == QMetaType::Float) {
            return qAbs(actual.toDouble() - expected.toDouble()) < 1e-5;
        }
        return qFuzzyCompare(1.0 + actual.toDouble(), 1.0 + expected.toDouble());
    default:
        return actual.canConvert<qlonglong>() && actual.toLongLong() == expected.toLongLong();
    }
}

// A fresh group gives the key's default and a label, then takes the changed value.
// Fails through QVERIFY, so callers check QTest::currentTestFailed() afterwards.
inline void verifyDefaultThenChange(SettingsGroup *group, const QString &key, const QVariant &defaultValue,
                                    const QVariant &changed)
{
    Fact *fact = settingsFact(group, key);
    QVERIFY2(fact, qPrintable(QStringLiteral("no Fact property ") + key));
    QVERIFY2(sameValue(fact->rawValue(), defaultValue),
             qPrintable(QStringLiteral("default %1, expected %2").arg(fact->rawValue().toString(), defaultValue.toString())));
    QVERIFY(!fact->label().isEmpty());

    fact->setRawValue(changed);
    QVERIFY2(sameValue(fact->rawValue(), changed),
             qPrintable(QStringLiteral("set %1, expected %2").arg(fact->rawValue().toString(), changed.toString())));
}

// A new group reads the changed value back from the settings file.
inline void verifyReread(const SettingsFactory &factory, const QString &key, const QVariant &changed)
{
    std::unique_ptr<SettingsGroup> group(factory());
    Fact *fact = settingsFact(group.get(), key);
    QVERIFY2(fact, qPrintable(QStringLiteral("no Fact property ") + key));
    QVERIFY2(sameValue(fact->rawValue(), changed),
             qPrintable(QStringLiteral("read back %1, expected %2").arg(fact->rawValue().toString(), changed.toString())));
}
