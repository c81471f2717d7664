#include "ZVRMapPalette.h"
#include "ZVRPalette.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

// The table, the theme and the override hook are process-wide: the first test
// constructs the first palette of the process.
class ZVRPaletteTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void firstPaletteBuildsTableOnce();
    void colorsByThemeAndGroup_data();
    void colorsByThemeAndGroup();
    void themeChangeBroadcasts();
    void writeChangesOneValueEverywhere();
    void colorListsAndNames();
    void groupWriteSignalsOnlyItself();
    void mapPalette();

private:
    QStringList _hookCalls;
};

void ZVRPaletteTest::initTestCase()
{
    ZVRPalette::setPaletteOverrideHook([this](const QString &name, ZVRPalette::PaletteColorInfo &info) {
        _hookCalls.append(name);
        // As this edition's core plugin does.
        if (name == QLatin1String("brandingPurple")) {
            for (auto &theme : info.color) {
                for (QColor &color : theme) {
                    color = QColor("#005bbb");
                }
            }
        }
    });
}

void ZVRPaletteTest::init()
{
    ZVRPalette::setGlobalTheme(ZVRPalette::Dark);
}

void ZVRPaletteTest::firstPaletteBuildsTableOnce()
{
    QVERIFY(_hookCalls.isEmpty());
    ZVRPalette first;
    QCOMPARE(_hookCalls.count(), 48);
    QCOMPARE(_hookCalls.first(), QString("window"));
    QCOMPARE(_hookCalls.last(), QString("surveyPolygonTerrainCollision"));
    QCOMPARE(_hookCalls, first.colors());

    ZVRPalette second;
    QCOMPARE(_hookCalls.count(), 48);

    // Before the settings apply a theme, palettes read the Dark values.
    QCOMPARE(first.window(), QColor("#222222"));
}

void ZVRPaletteTest::colorsByThemeAndGroup_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("colorName");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("light enabled text") << int(ZVRPalette::Light) << true << "text" << QColor("#333333");
    QTest::newRow("light disabled text") << int(ZVRPalette::Light) << false << "text" << QColor("#9d9d9d");
    QTest::newRow("dark enabled text") << int(ZVRPalette::Dark) << true << "text" << QColor("#ffffff");
    QTest::newRow("dark disabled text") << int(ZVRPalette::Dark) << false << "text" << QColor("#707070");
    QTest::newRow("light enabled buttonBorder") << int(ZVRPalette::Light) << true << "buttonBorder" << QColor("#3A9BDC");
    QTest::newRow("dark disabled buttonText") << int(ZVRPalette::Dark) << false << "buttonText" << QColor("#A6A6A6");
    QTest::newRow("dark windowTransparent alpha") << int(ZVRPalette::Dark) << true << "windowTransparent" << QColor::fromString("#cc222222");
    QTest::newRow("light toolbarBackground") << int(ZVRPalette::Light) << true << "toolbarBackground" << QColor::fromString("#00ffffff");
    QTest::newRow("svg name") << int(ZVRPalette::Dark) << true << "surveyPolygonInterior" << QColor("green");
    QTest::newRow("override light disabled") << int(ZVRPalette::Light) << false << "brandingPurple" << QColor("#005bbb");
    QTest::newRow("override dark enabled") << int(ZVRPalette::Dark) << true << "brandingPurple" << QColor("#005bbb");
}

void ZVRPaletteTest::colorsByThemeAndGroup()
{
    QFETCH(int, theme);
    QFETCH(bool, enabled);
    QFETCH(QString, colorName);
    QFETCH(QColor, expected);

    ZVRPalette palette;
    palette.setColorGroupEnabled(enabled);
    ZVRPalette::setGlobalTheme(static_cast<ZVRPalette::Theme>(theme));

    const QColor actual = palette.property(colorName.toLatin1()).value<QColor>();
    QCOMPARE(actual, expected);
    QCOMPARE(actual.alpha(), expected.alpha());
}

void ZVRPaletteTest::themeChangeBroadcasts()
{
    ZVRPalette a, b;
    QSignalSpy aSpy(&a, &ZVRPalette::paletteChanged);
    QSignalSpy bSpy(&b, &ZVRPalette::paletteChanged);

    // The settings apply "Outdoor".
    ZVRPalette::setGlobalTheme(ZVRPalette::Light);
    QCOMPARE(a.window(), QColor("#ffffff"));
    QCOMPARE(aSpy.count(), 1);
    QCOMPARE(bSpy.count(), 1);

    ZVRPalette::setGlobalTheme(ZVRPalette::Light);
    QCOMPARE(aSpy.count(), 1);

    // QML writes the theme through any palette.
    a.setProperty("globalTheme", int(ZVRPalette::Dark));
    QCOMPARE(ZVRPalette::globalTheme(), ZVRPalette::Dark);
    QCOMPARE(bSpy.count(), 2);

    // Only real themes index the table.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("invalid theme"));
    ZVRPalette::setGlobalTheme(ZVRPalette::cMaxTheme);
    QCOMPARE(ZVRPalette::globalTheme(), ZVRPalette::Dark);
    QCOMPARE(bSpy.count(), 2);
}

void ZVRPaletteTest::writeChangesOneValueEverywhere()
{
    ZVRPalette enabled, otherEnabled, disabled;
    disabled.setColorGroupEnabled(false);
    QSignalSpy e1(&enabled, &ZVRPalette::paletteChanged);
    QSignalSpy e2(&otherEnabled, &ZVRPalette::paletteChanged);
    QSignalSpy d(&disabled, &ZVRPalette::paletteChanged);

    const QColor original = enabled.colorOrange();
    enabled.setColorOrange(QColor("#123456"));
    QCOMPARE(otherEnabled.colorOrange(), QColor("#123456"));
    QCOMPARE(disabled.colorOrange(), QColor("#de8500"));
    ZVRPalette::setGlobalTheme(ZVRPalette::Light);
    QCOMPARE(otherEnabled.colorOrange(), QColor("#bf7539"));
    ZVRPalette::setGlobalTheme(ZVRPalette::Dark);
    QCOMPARE(e1.count(), 3);
    QCOMPARE(e2.count(), 3);
    QCOMPARE(d.count(), 3);

    // The same value again still broadcasts.
    enabled.setColorOrange(QColor("#123456"));
    QCOMPARE(d.count(), 4);

    enabled.setColorOrange(original);
}

void ZVRPaletteTest::colorListsAndNames()
{
    ZVRPalette palette;
    QCOMPARE(palette.windowTransparentColors(), QStringList({"#ffffff", "#ffffff", "#222222", "#222222"}));
    QCOMPARE(palette.textColors(), QStringList({"#333333", "#9d9d9d", "#ffffff", "#707070"}));
    QCOMPARE(palette.buttonBorderColors().first(), QString("#3a9bdc"));
    QCOMPARE(palette.colors().count(), 48);
    QCOMPARE(palette.toolbarBackground().alpha(), 0);

    // The meta-object lists globalTheme, colorGroupEnabled, colors and two per colour.
    const QMetaObject *mo = palette.metaObject();
    QCOMPARE(mo->propertyCount() - mo->propertyOffset(), 99);
    QCOMPARE(QString(mo->property(mo->propertyOffset()).name()), QString("globalTheme"));
    QCOMPARE(QString(mo->property(mo->propertyOffset() + 3).name()), QString("window"));
    QCOMPARE(QString(mo->property(mo->propertyOffset() + 4).name()), QString("windowColors"));
    for (const QString &name : palette.colors()) {
        QVERIFY2(mo->indexOfProperty(name.toLatin1()) >= 0, qPrintable(name));
        QVERIFY2(palette.property(name.toLatin1()).value<QColor>().isValid(), qPrintable(name));
    }
}

void ZVRPaletteTest::groupWriteSignalsOnlyItself()
{
    ZVRPalette a, b;
    QSignalSpy aSpy(&a, &ZVRPalette::paletteChanged);
    QSignalSpy bSpy(&b, &ZVRPalette::paletteChanged);
    a.setColorGroupEnabled(true); // unchanged value still emits
    QCOMPARE(aSpy.count(), 1);
    QCOMPARE(bSpy.count(), 0);

    // A destroyed palette is no longer signalled.
    {
        auto c = std::make_unique<ZVRPalette>();
    }
    ZVRPalette::setGlobalTheme(ZVRPalette::Light);
    QCOMPARE(bSpy.count(), 1);
}

void ZVRPaletteTest::mapPalette()
{
    ZVRMapPalette palette;
    QSignalSpy spy(&palette, &ZVRMapPalette::paletteChanged);
    QSignalSpy lightSpy(&palette, &ZVRMapPalette::lightColorsChanged);
    QVERIFY(!palette.lightColors());
    QCOMPARE(palette.text(), QColor(Qt::black));
    QCOMPARE(palette.textOutline(), QColor(255, 255, 255, 0xc0));

    palette.setLightColors(true);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(palette.text(), QColor(Qt::white));
    QCOMPARE(palette.textOutline(), QColor(0, 0, 0, 0xc0));
    palette.setLightColors(true);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(lightSpy.count(), 0);
}

QTEST_GUILESS_MAIN(ZVRPaletteTest)
#include "ZVRPaletteTest.moc"
