#include "AppSettings.h"
#include "QmlFakeSeam.h"
#include "QmlTestSupport.h"
#include "QmlUnitsConversion.h"
#include "ScreenToolsController.h"
#include "SettingsManager.h"

#include <QtCore/QLocale>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtTest/QTest>

#include <cmath>
#include <memory>

namespace {

// Feet for distances, as a user would choose them.
class FeetBackend : public QmlUnitsConversion::Backend
{
public:
    QVariant toUserUnits(QmlUnitsConversion::Kind, const QVariant &value) const override { return value.toDouble() * 3.28084; }
    QVariant fromUserUnits(QmlUnitsConversion::Kind, const QVariant &value) const override { return value.toDouble() / 3.28084; }
    QString unitsString(QmlUnitsConversion::Kind) const override { return QStringLiteral("ft"); }
};

} // namespace

class ScreenToolsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void unitsStrings_data();
    void unitsStrings();
    void angles();
    void unitsBackend();
    void fontFamily_data();
    void fontFamily();
    void platformFacts();
    void screenToolsMetricsAndScale();

};

void ScreenToolsTest::initTestCase()
{
    QmlTestSupport::loadFonts();
}

void ScreenToolsTest::unitsStrings_data()
{
    QTest::addColumn<double>("meters");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one decimal") << 1234.56 << 1 << "1234.6 m";
    QTest::newRow("no decimals") << 1234.56 << 0 << "1235 m";
    QTest::newRow("three decimals") << 2.0 << 3 << "2.000 m";
    QTest::newRow("negative decimals") << 2.4 << -4 << "2 m";
}

void ScreenToolsTest::unitsStrings()
{
    QFETCH(double, meters);
    QFETCH(int, decimals);
    QFETCH(QString, expected);

    QmlUnitsConversion conversion;
    QCOMPARE(conversion.metersToAppSettingsHorizontalDistanceUnitsString(meters, decimals), expected);
    QCOMPARE(conversion.metersToAppSettingsVerticalDistanceUnitsString(meters, decimals), expected);
}

void ScreenToolsTest::angles()
{
    QmlUnitsConversion conversion;
    QCOMPARE(conversion.degreesToRadians(180), M_PI);
    QCOMPARE(conversion.radiansToDegrees(1), 57.29577951308232);
    QCOMPARE(conversion.metersToAppSettingsHorizontalDistanceUnitsString(1234.56), QString("1234.6 m"));
}

void ScreenToolsTest::unitsBackend()
{
    FeetBackend feet;
    QmlUnitsConversion::setBackend(&feet);
    QmlUnitsConversion conversion;
    QCOMPARE(conversion.metersToAppSettingsHorizontalDistanceUnitsString(10, 2), QString("32.81 ft"));
    QCOMPARE(conversion.appSettingsVerticalDistanceUnitsToMeters(3.28084).toDouble(), 1.0);
    QCOMPARE(conversion.appSettingsSpeedUnitsString(), QString("ft"));
    QmlUnitsConversion::setBackend(nullptr);
    QCOMPARE(conversion.appSettingsSpeedUnitsString(), QString("m/s"));
    QCOMPARE(conversion.metersSecondToAppSettingsSpeedUnits(4.5).toDouble(), 4.5);
}

void ScreenToolsTest::fontFamily_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("family");
    QTest::newRow("default") << 0 << "Open Sans";
    QTest::newRow("korean") << int(QLocale::Korean) << "NanumGothic";
    QTest::newRow("german") << int(QLocale::German) << "Open Sans";
}

void ScreenToolsTest::fontFamily()
{
    QFETCH(int, language);
    QFETCH(QString, family);
    ScreenToolsController::setLanguageSettingReader([language] { return language; });
    QCOMPARE(ScreenToolsController::normalFontFamily(), family);
    ScreenToolsController::setLanguageSettingReader({});
    QCOMPARE(ScreenToolsController::normalFontFamily(), QString("Open Sans"));
}

void ScreenToolsTest::platformFacts()
{
    ScreenToolsController controller;
    QVERIFY(!controller.hasTouch()); // offscreen has no touch screen
    QVERIFY(!controller.isMobile());
    QVERIFY(controller.isLinux());
    QVERIFY(!controller.isMacOS());
    QVERIFY(!controller.fixedFontFamily().isEmpty());
    QVERIFY(controller.defaultFontDescent(12) > 0);
    QVERIFY(controller.defaultFontDescent(-3) >= 0); // bad input does not reach QFont
}

void ScreenToolsTest::screenToolsMetricsAndScale()
{
    QmlTestSupport::WarningCollector warnings;
    QQmlEngine engine;
    QmlTestSupport::setUpEngine(engine);

    // A stored scale outside 50..200, set before ScreenTools measures.
    QQmlComponent settingsComponent(&engine);
    settingsComponent.setData(R"(
        import QtQuick
        import Zelvaro
        QtObject {
            property QtObject fact: QtObject { id: scaleFact; property real value: 250; property real min: 50; property real max: 200 }
            property QtObject settings: QtObject {
                property QtObject appSettings: QtObject { property QtObject uiScalePercent: scaleFact }
            }
            Component.onCompleted: Zelvaro.settingsManager = settings
        })", QUrl());
    std::unique_ptr<QObject> settings(settingsComponent.create());
    QVERIFY2(settings, qPrintable(settingsComponent.errorString()));
    // The manager hands out its groups as bare objects: the group is compared with its own class.
    QObject *appSettings = settings->property("settings").value<QObject *>()->property("appSettings").value<QObject *>();
    QVERIFY(SettingsManager::staticMetaObject.indexOfProperty("appSettings") >= 0);
    const QStringList seam = QmlFakeSeam::faults(appSettings, &AppSettings::staticMetaObject, nullptr,
                                                 QStringLiteral("ScreenToolsTest appSettings"));
    QVERIFY2(seam.isEmpty(), qPrintable(seam.join(QLatin1Char('\n'))));

    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Zelvaro.Controls\nQtObject { property var st: ScreenTools }", QUrl());
    std::unique_ptr<QObject> holder(component.create());
    QVERIFY2(holder, qPrintable(component.errorString()));
    QObject *st = holder->property("st").value<QObject *>();
    QVERIFY(st);

    auto real = [st](const char *name) { return st->property(name).toReal(); };
    QObject *fact = settings->property("fact").value<QObject *>();

    // Reset to 100, in memory and in the setting.
    QCOMPARE(fact->property("value").toReal(), 100.0);
    const qreal platformPointSize = real("platformFontPointSize");
    QVERIFY(platformPointSize > 0);
    QCOMPARE(real("defaultFontPointSize"), platformPointSize);

    const qreal h = real("defaultFontPixelHeight");
    const qreal w = real("defaultFontPixelWidth");
    QVERIFY(h > 0 && w > 0);
    QCOMPARE(std::fmod(h, 2.0), 0.0);
    QCOMPARE(std::fmod(w, 2.0), 0.0);
    QCOMPARE(real("checkBoxIndicatorSize"), 2 * std::floor(h / 2) + 1);
    QCOMPARE(real("implicitButtonHeight"), qreal(std::floor(h * 1.6 + 0.5)));
    QCOMPARE(real("implicitButtonWidth"), qreal(std::floor(w * 5.0 + 0.5)));
    QCOMPARE(real("implicitTextFieldWidth"), w * 10);
    QCOMPARE(real("smallFontPixelHeight"), h * 0.75);
    QCOMPARE(real("largeFontPointSize"), platformPointSize * 1.5);
    QCOMPARE(real("toolbarHeight"), h * 3);
    QVERIFY(real("minTouchPixels") > 0);
    QCOMPARE(st->property("normalFontFamily").toString(), QString("Open Sans"));
    QCOMPARE(st->property("isMobile").toBool(), false);

    // A later change rescales at once, relative to the platform size.
    fact->setProperty("value", 150);
    QCOMPARE(real("defaultFontPointSize"), platformPointSize * 1.5);
    QVERIFY(real("defaultFontPixelHeight") > h);

    QCOMPARE(warnings.take(), QStringList());
}

QTEST_MAIN(ScreenToolsTest)
#include "ScreenToolsTest.moc"
