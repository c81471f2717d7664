#include "AppSettings.h"
#include "BrantelModCorePlugin.h"
#include "FactMetaData.h"
#include "QmlComponentInfo.h"
#include "SettingsManager.h"
#include "ZVRPalette.h"

#include <QtCore/QLocale>
#include <QtCore/QSettings>
#include <QtGui/QGuiApplication>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// The core plugin's defaults and the edition's changes, as the rest of the program asks for them.
class ZVRCorePluginTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void firstRunPromptsToShow_data();
    void firstRunPromptsToShow();
    void firstRunPromptResource_data();
    void firstRunPromptResource();
    void settingMetaDataAdjusted_data();
    void settingMetaDataAdjusted();
    void settingsCreatedWithEditionDefaults();
    void complexMissionItemNames_data();
    void complexMissionItemNames();
    void unknownComplexItemWarns();
    void analyzePagesBuiltOnce();
    void showAdvancedUINotifiesOnlyChanges();
    void paletteOverride_data();
    void paletteOverride();
    void presetNames();

private:
    ZVRCorePlugin *_plugin = nullptr;
};

void ZVRCorePluginTest::initTestCase()
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QCoreApplication::setOrganizationName(QStringLiteral("ZelvaroTest"));
    QCoreApplication::setApplicationName(QStringLiteral("ZVRCorePluginTest"));
    QSettings().clear();

    _plugin = BrantelModCorePlugin::instance();
    QVERIFY(_plugin);
    QCOMPARE(BrantelModCorePlugin::instance(), _plugin);
    QCOMPARE(QString::fromLatin1(_plugin->metaObject()->className()), QStringLiteral("BrantelModCorePlugin"));
    _plugin->serveSettings(SettingsManager::instance());
    SettingsManager::instance()->init();
}

void ZVRCorePluginTest::firstRunPromptsToShow_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QVariantList>("expected");

    QTest::newRow("nothing shown") << QString() << QVariantList{ 3 };
    QTest::newRow("3 shown") << "3" << QVariantList{};
    QTest::newRow("3 and 7 shown") << "3,7" << QVariantList{};
    QTest::newRow("only an unknown id") << "7" << QVariantList{ 3 };
    QTest::newRow("garbage") << "abc" << QVariantList{ 3 };
    QTest::newRow("garbage then 3") << "x,3" << QVariantList{};
    QTest::newRow("empty entries") << ",3," << QVariantList{};
}

void ZVRCorePluginTest::firstRunPromptsToShow()
{
    QFETCH(QString, stored);
    QFETCH(QVariantList, expected);

    SettingsManager::instance()->appSettings()->firstRunPromptIdsShown()->setRawValue(stored);
    QCOMPARE(_plugin->firstRunPromptsToShow(), expected);
}

void ZVRCorePluginTest::firstRunPromptResource_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("resource");

    QTest::newRow("initial setup") << 3 << "/qml/Zelvaro/FirstRunPromptDialogs/InitialSetupPrompt.qml";
    QTest::newRow("zero") << 0 << QString();
    QTest::newRow("other") << 4 << QString();
    QTest::newRow("negative") << -3 << QString();
}

void ZVRCorePluginTest::firstRunPromptResource()
{
    QFETCH(int, id);
    QFETCH(QString, resource);
    QCOMPARE(_plugin->firstRunPromptResource(id), resource);
}

void ZVRCorePluginTest::settingMetaDataAdjusted_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<bool>("visible");

    const int u32 = FactMetaData::valueTypeUint32;
    const int boolean = FactMetaData::valueTypeBool;
    QTest::newRow("indoor palette") << QString() << "indoorPalette" << u32 << QVariant(1u) << true;
    QTest::newRow("language") << QString() << "qLocaleLanguage" << u32 << QVariant(uint(QLocale::Ukrainian)) << true;
    QTest::newRow("SD card hidden") << QString() << "androidDontSaveToSDCard" << boolean << QVariant(false) << false;
    QTest::newRow("other setting") << QString() << "audioMuted" << boolean << QVariant(false) << true;
    QTest::newRow("palette name in another group") << "Units" << "indoorPalette" << u32 << QVariant(0u) << true;
}

void ZVRCorePluginTest::settingMetaDataAdjusted()
{
    QFETCH(QString, group);
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QVariant, defaultValue);
    QFETCH(bool, visible);

    FactMetaData metaData(static_cast<FactMetaData::ValueType_t>(type), name);
    metaData.setRawDefaultValue(type == FactMetaData::valueTypeBool ? QVariant(false) : QVariant(0u));
    bool shown = true;
    _plugin->adjustSettingMetaData(group, metaData, shown);
    QCOMPARE(shown, visible);
    QCOMPARE(metaData.rawDefaultValue().toUInt(), defaultValue.toUInt());
}

void ZVRCorePluginTest::settingsCreatedWithEditionDefaults()
{
    // The settings groups reach the plugin through the settings manager.
    AppSettings *appSettings = SettingsManager::instance()->appSettings();
    QCOMPARE(appSettings->indoorPalette()->metaData()->rawDefaultValue().toUInt(), 1u);
    QCOMPARE(appSettings->qLocaleLanguage()->metaData()->rawDefaultValue().toUInt(), uint(QLocale::Ukrainian));
    QVERIFY(!appSettings->androidDontSaveToSDCard()->userVisible());
}

void ZVRCorePluginTest::complexMissionItemNames_data()
{
    QTest::addColumn<int>("mavType");
    QTest::addColumn<QStringList>("names");

    const QStringList two = { "Survey", "Corridor Scan" };
    const QStringList three = { "Survey", "Corridor Scan", "Structure Scan" };
    QTest::newRow("fixed wing") << 1 << two;
    QTest::newRow("rover") << 10 << two;
    QTest::newRow("submarine") << 12 << two;
    QTest::newRow("airship") << 7 << two;
    QTest::newRow("quadrotor") << 2 << three;
    QTest::newRow("coaxial") << 3 << three;
    QTest::newRow("helicopter") << 4 << three;
    QTest::newRow("hexarotor") << 13 << three;
    QTest::newRow("tricopter") << 15 << three;
    QTest::newRow("first VTOL") << 19 << three;
    QTest::newRow("last VTOL") << 25 << three;
    QTest::newRow("after the VTOL types") << 26 << two;
}

void ZVRCorePluginTest::complexMissionItemNames()
{
    QFETCH(int, mavType);
    QFETCH(QStringList, names);

    QStringList canonical;
    const QVariantList items = ZVRCorePlugin::complexMissionItemNamesForType(mavType);
    for (const QVariant &item : items) {
        const QVariantMap map = item.toMap();
        QVERIFY(!map.value(QStringLiteral("translatedName")).toString().isEmpty());
        canonical.append(map.value(QStringLiteral("canonicalName")).toString());
    }
    QCOMPARE(canonical, names);
}

void ZVRCorePluginTest::unknownComplexItemWarns()
{
    QTest::ignoreMessage(QtWarningMsg,
                         "ZVRCorePlugin::createComplexMissionItem - Unknown complex item type: \"corridor scan\"");
    QCOMPARE(_plugin->createComplexMissionItem(QStringLiteral("corridor scan"), nullptr, false, QString()), nullptr);
}

void ZVRCorePluginTest::analyzePagesBuiltOnce()
{
    const QVariantList &first = _plugin->analyzePages();
    const QVariantList &second = _plugin->analyzePages();
    QCOMPARE(&first, &second);
    QCOMPARE(first.size(), 6);

    QList<bool> requiresVehicle;
    for (const QVariant &page : first) {
        auto *info = page.value<QmlComponentInfo *>();
        QVERIFY(info);
        requiresVehicle.append(info->requiresVehicle());
    }
    QCOMPARE(requiresVehicle, (QList<bool>{ false, true, false, true, true, true }));
    QCOMPARE(first.constFirst().value<QmlComponentInfo *>()->icon(), first.at(4).value<QmlComponentInfo *>()->icon());
}

void ZVRCorePluginTest::showAdvancedUINotifiesOnlyChanges()
{
    QSignalSpy spy(_plugin, &ZVRCorePlugin::showAdvancedUIChanged);
    QVERIFY(_plugin->showAdvancedUI());
    _plugin->setShowAdvancedUI(true);
    QCOMPARE(spy.count(), 0);
    _plugin->setShowAdvancedUI(false);
    _plugin->setShowAdvancedUI(false);
    QCOMPARE(spy.count(), 1);
    _plugin->setShowAdvancedUI(true);
    QCOMPARE(spy.count(), 2);
}

void ZVRCorePluginTest::paletteOverride_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("changed");

    QTest::newRow("branding colour") << "brandingPurple" << true;
    QTest::newRow("other letter case") << "BrandingPurple" << false;
    QTest::newRow("other colour") << "window" << false;
}

void ZVRCorePluginTest::paletteOverride()
{
    QFETCH(QString, name);
    QFETCH(bool, changed);

    QColor colors[2][2] = { { Qt::red, Qt::green }, { Qt::blue, Qt::yellow } };
    _plugin->paletteOverride(name, colors);
    const QColor expected(QStringLiteral("#005bbb"));
    QCOMPARE(colors[0][0] == expected, changed);
    QCOMPARE(colors[0][1] == expected, changed);
    QCOMPARE(colors[1][0] == expected, changed);
    QCOMPARE(colors[1][1] == expected, changed);

    // The palette asks the plugin while it builds its table.
    ZVRPalette palette;
    QCOMPARE(palette.brandingPurple(), expected);
}

void ZVRCorePluginTest::presetNames()
{
    const QStringList names = _plugin->factValueGridBuiltInPresetNames(nullptr);
    QCOMPARE(names, (QStringList{ "Default", QString::fromUtf8("Мінімум"), QString::fromUtf8("Коптер"),
                                  QString::fromUtf8("Літак"), QString::fromUtf8("Ровер") }));
    QVERIFY(!_plugin->factValueGridApplyBuiltInPreset(nullptr, QStringLiteral("default")));
}

QTEST_MAIN(ZVRCorePluginTest)
#include "ZVRCorePluginTest.moc"
