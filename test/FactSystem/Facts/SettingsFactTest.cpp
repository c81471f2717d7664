#include "SettingsFact.h"
#include "SettingsManager.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// A SettingsFact on a real INI file in a temporary folder.
class SettingsFactTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void missingKeyTakesDefault();
    void storedValue_data();
    void storedValue();
    void writesOnlyChanges();
    void hiddenIgnoresStoredValue();
    void topLevelGroup();
    void containerWriteIsStored();

private:
    FactMetaData *_intMetaData(const QString &name);

    QTemporaryDir _dir;
    QObject *_owner = nullptr;
};

void SettingsFactTest::initTestCase()
{
    QVERIFY(_dir.isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("ZelvaroTest"));
    QCoreApplication::setApplicationName(QStringLiteral("SettingsFactTest"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _dir.path());
    SettingsManager::instance();
}

void SettingsFactTest::init()
{
    QSettings().clear();
    _owner = new QObject(this);
}

void SettingsFactTest::cleanup()
{
    delete _owner;
    SettingsManager::instance()->setCorePluginHooks(nullptr, nullptr);
}

FactMetaData *SettingsFactTest::_intMetaData(const QString &name)
{
    auto metaData = new FactMetaData(FactMetaData::valueTypeInt32, name, _owner);
    metaData->setRawMin(0);
    metaData->setRawMax(100);
    metaData->setRawDefaultValue(42);
    return metaData;
}

void SettingsFactTest::missingKeyTakesDefault()
{
    SettingsFact fact(QStringLiteral("Group"), _intMetaData("level"), _owner);
    QCOMPARE(fact.rawValue(), QVariant(42));
    QVERIFY(fact.userVisible());
    QVERIFY(!QSettings().contains(QStringLiteral("Group/level")));
    QVERIFY(QFileInfo(QSettings().fileName()).absolutePath().startsWith(_dir.path()));
}

void SettingsFactTest::storedValue_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("good") << QVariant("17") << QVariant(17);
    QTest::newRow("not a number") << QVariant("abc") << QVariant(42);
    QTest::newRow("above max") << QVariant(500) << QVariant(42);
    QTest::newRow("below min") << QVariant(-1) << QVariant(42);
    QTest::newRow("empty") << QVariant("") << QVariant(42);
}

void SettingsFactTest::storedValue()
{
    QFETCH(QVariant, stored);
    QFETCH(QVariant, expected);
    {
        QSettings settings;
        settings.setValue(QStringLiteral("Group/level"), stored);
    }
    SettingsFact fact(QStringLiteral("Group"), _intMetaData("level"), _owner);
    QCOMPARE(fact.rawValue(), expected);
    // The rejected value stays in the file until the setting changes.
    QCOMPARE(QSettings().value(QStringLiteral("Group/level")).toString(), stored.toString());
}

void SettingsFactTest::writesOnlyChanges()
{
    SettingsFact fact(QStringLiteral("Group"), _intMetaData("level"), _owner);
    fact.setRawValue(42);
    QVERIFY(!QSettings().contains(QStringLiteral("Group/level")));
    fact.forceSetRawValue(42);
    QCOMPARE(QSettings().value(QStringLiteral("Group/level")).toInt(), 42);
    fact.setCookedValue(7);
    QCOMPARE(QSettings().value(QStringLiteral("Group/level")).toInt(), 7);

    // A new fact reads what the first one wrote.
    SettingsFact again(QStringLiteral("Group"), _intMetaData("level"), _owner);
    QCOMPARE(again.rawValue(), QVariant(7));
}

void SettingsFactTest::hiddenIgnoresStoredValue()
{
    {
        QSettings settings;
        settings.setValue(QStringLiteral("Group/secret"), 9);
    }
    SettingsManager::instance()->setCorePluginHooks(nullptr, [](const QString &, FactMetaData &metaData, bool &visible) {
        if (metaData.name() == QLatin1String("secret")) {
            visible = false;
        }
    });
    SettingsFact fact(QStringLiteral("Group"), _intMetaData("secret"), _owner);
    QVERIFY(!fact.userVisible());
    QCOMPARE(fact.rawValue(), QVariant(42));
    QCOMPARE(QSettings().value(QStringLiteral("Group/secret")).toInt(), 9);
    fact.setRawValue(10); // changes of hidden settings are still written
    QCOMPARE(QSettings().value(QStringLiteral("Group/secret")).toInt(), 10);
}

void SettingsFactTest::topLevelGroup()
{
    SettingsFact fact(QString(), _intMetaData("topLevel"), _owner);
    fact.setRawValue(3);
    QCOMPARE(QSettings().value(QStringLiteral("topLevel")).toInt(), 3);
    QVERIFY(QSettings().childGroups().isEmpty());
}

void SettingsFactTest::containerWriteIsStored()
{
    SettingsFact fact(QStringLiteral("Group"), _intMetaData("level"), _owner);
    fact.containerSetRawValue(55);
    QCOMPARE(QSettings().value(QStringLiteral("Group/level")).toInt(), 55);
}

QTEST_GUILESS_MAIN(SettingsFactTest)
#include "SettingsFactTest.moc"
