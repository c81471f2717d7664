#include "WalkthroughDriver.h"
#include "ZvrTestMain.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtGui/QImage>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <memory>

// What a page loaded in a Loader raises reaches the driver while the test run's own message
// handler is installed: the faults a walkthrough step must fail on, and nothing that is only
// information.
class WalkthroughDriverTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pageWarningsAreCaught_data();
    void pageWarningsAreCaught();
    void cutOffTextsFound_data();
    void cutOffTextsFound();
    void replacedTextGoesNowhereElse();
    void visitedPageCountsOnceSettled_data();
    void visitedPageCountsOnceSettled();

private:
    WalkthroughDriver _driver;
    QTemporaryDir _images;
};

void WalkthroughDriverTest::initTestCase()
{
    WalkthroughDriver::captureWarnings();
    // A picture for the scenes: "{image}" in a scene names it.
    QImage square(32, 32, QImage::Format_RGB32);
    square.fill(Qt::darkGray);
    QVERIFY(_images.isValid());
    QVERIFY(square.save(_images.filePath(QStringLiteral("square.png"))));
    // "{corner}": see-through but for its bottom right corner, as a cross hair is between its lines.
    QImage corner(32, 32, QImage::Format_ARGB32);
    corner.fill(Qt::transparent);
    for (int y = 26; y < 32; ++y) {
        for (int x = 26; x < 32; ++x) {
            corner.setPixel(x, y, qRgb(64, 64, 64));
        }
    }
    QVERIFY(corner.save(_images.filePath(QStringLiteral("corner.png"))));
}

void WalkthroughDriverTest::pageWarningsAreCaught_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("expected");

    QTest::newRow("type error") << "Item { Component.onCompleted: undefined.x = 1 }" << "TypeError";
    QTest::newRow("reference error") << "Item { width: missingName }" << "ReferenceError: missingName is not defined";
    QTest::newRow("unable to assign") << "Item { visible: undefined }" << "Unable to assign [undefined] to bool";
    QTest::newRow("cannot assign") << "Item { nonexistent: 1 }" << "Cannot assign to non-existent property \"nonexistent\"";
    QTest::newRow("binding loop") << "Item { width: height + 1; height: width + 1 }" << "Binding loop detected";
    QTest::newRow("console.warn") << "Item { Component.onCompleted: console.warn(\"page says\") }" << "page says";
    QTest::newRow("console.error") << "Item { Component.onCompleted: console.error(\"page fails\") }" << "page fails";
    QTest::newRow("console.info is no warning") << "Item { Component.onCompleted: console.info(\"fine.qml\") }" << "";
}

void WalkthroughDriverTest::pageWarningsAreCaught()
{
    QFETCH(QString, page);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto write = [&](const QString &name, const QString &body) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(("import QtQuick\n" + body + "\n").toUtf8()) > 0;
    };
    QVERIFY(write(QStringLiteral("Page.qml"), page));
    QVERIFY(write(QStringLiteral("Main.qml"), QStringLiteral("Item { Loader { source: \"Page.qml\" } }")));

    QCOMPARE(_driver.takeQmlWarnings(), QStringList());
    QQmlEngine engine;
    QQmlComponent component(&engine, QUrl::fromLocalFile(dir.filePath(QStringLiteral("Main.qml"))));
    std::unique_ptr<QObject> main(component.create());
    QVERIFY2(main, qPrintable(component.errorString()));
    QCoreApplication::processEvents();

    const QString warnings = _driver.takeQmlWarnings().join(QLatin1Char('\n'));
    if (expected.isEmpty()) {
        QCOMPARE(warnings, QString());
    } else {
        QVERIFY2(warnings.contains(expected), qPrintable(warnings));
    }
}

void WalkthroughDriverTest::cutOffTextsFound_data()
{
    QTest::addColumn<QString>("scene");
    // What the finding says, or empty when the scene reads whole.
    QTest::addColumn<QString>("expected");

    const QString longText = QStringLiteral("text: \"a text longer than its room\"");
    QTest::newRow("fits") << "Label { text: \"fits\" }" << "";
    QTest::newRow("elided at the end") << "Label { width: 40; elide: Text.ElideRight; " + longText + " }" << "elided";
    QTest::newRow("elided at the start") << "Label { width: 40; elide: Text.ElideLeft; " + longText + " }" << "elided";
    QTest::newRow("elided in the middle, as a path") << "Label { width: 40; elide: Text.ElideMiddle; " + longText + " }" << "";
    QTest::newRow("wider than its item") << "Label { width: 40; " + longText + " }" << "wider than its item";
    QTest::newRow("clipped by an ancestor") << "Item { clip: true; width: 40; height: 30; Label { " + longText + " } }"
                                            << "clipped by";
    QTest::newRow("clipped by a frame two levels up")
        << "Rectangle { clip: true; width: 60; height: 30; Item { x: 30; Label { " + longText + " } } }" << "clipped by";
    QTest::newRow("scrolled out of a view") << "Flickable { clip: true; width: 200; height: 40; contentHeight: 400; "
                                               "Label { y: 300; " + longText + " } }"
                                            << "";
    QTest::newRow("half scrolled out of a view") << "Flickable { clip: true; width: 200; height: 40; contentHeight: 400; "
                                                    "Label { y: 30; " + longText + " } }"
                                                 << "";
    QTest::newRow("beyond what a view scrolls to") << "Flickable { clip: true; width: 60; height: 40; contentWidth: 60; "
                                                      "contentHeight: 40; Label { " + longText + " } }"
                                                   << "clipped by";
    QTest::newRow("under a switch") << "Item { width: 300; height: 40; Label { " + longText + " } Switch { x: 40 } }"
                                    << "under";
    QTest::newRow("beside a switch") << "Row { Label { " + longText + " } Switch {} }" << "";
    QTest::newRow("drawn over a button") << "Item { width: 300; height: 40; Button { width: 300 } Label { " + longText + " } }"
                                         << "";
    QTest::newRow("under a popup's button") << "Item { width: 300; height: 60; Label { " + longText + " } "
                                               "Popup { visible: true; Button { text: \"over\" } } }"
                                            << "";
    QTest::newRow("under a page drawn whole over it")
        << "Item { width: 300; height: 60; Label { " + longText + " } Rectangle { anchors.fill: parent; color: \"black\"; "
           "Switch { x: 40 } } }"
        << "";
    QTest::newRow("under its drop-down's arrow")
        << "ComboBox { width: 300; rightPadding: 0; model: [\"a text longer than its room\"]; "
           "contentItem: Text { text: parent.displayText; horizontalAlignment: Text.AlignRight } }"
        << "under the indicator";
    QTest::newRow("beside its drop-down's arrow") << "ComboBox { width: 300; model: [\"a text longer than its room\"] }" << "";
    QTest::newRow("beside its check box, padded past it")
        << "CheckBox { leftPadding: 0; text: \"a text longer than its room\"; "
           "contentItem: Text { leftPadding: parent.indicator.width + parent.spacing; text: parent.text } }"
        << "";
    QTest::newRow("outside the window") << "Label { x: 350; " + longText + " }" << "outside the window";
    QTest::newRow("a field losing its leading digits") << "TextField { width: 50; text: \"1000000.00\" }"
                                                       << "the field shows part of its value";
    QTest::newRow("a field showing its value") << "TextField { width: 200; text: \"100.00\" }" << "";

    // Drawn over it later in paint order: an image, a filled rectangle or shape, by any branch.
    const QString square = QStringLiteral("width: 30; height: 30; color: \"grey\"");
    QTest::newRow("under an image drawn after it")
        << "Item { width: 300; height: 40; Label { " + longText + " } Image { x: 40; source: \"{image}\" } }" << "covered by";
    QTest::newRow("under a rectangle drawn after it")
        << "Item { width: 300; height: 40; Label { " + longText + " } Rectangle { x: 40; " + square + " } }" << "covered by";
    QTest::newRow("under a cousin's shape")
        << "Item { width: 300; height: 40; Item { Label { " + longText + " } } Item { x: 40; width: 30; height: 30; "
           "Shape { anchors.fill: parent; ShapePath { fillColor: \"grey\"; PathLine { x: 30; y: 30 } PathLine { x: 0; y: 30 } } } } }"
        << "covered by";
    QTest::newRow("under a rectangle raised by z")
        << "Item { width: 300; height: 40; Rectangle { x: 40; z: 1; " + square + " } Label { " + longText + " } }" << "covered by";
    QTest::newRow("over a rectangle drawn before it")
        << "Item { width: 300; height: 40; Rectangle { x: 40; " + square + " } Label { " + longText + " } }" << "";
    QTest::newRow("under a see-through rectangle")
        << "Item { width: 300; height: 40; Label { " + longText + " } Rectangle { x: 40; width: 30; height: 30; color: \"#80808080\" } }"
        << "";
    QTest::newRow("under a faded image") << "Item { width: 300; height: 40; Label { " + longText + " } "
                                            "Image { x: 40; opacity: 0.5; source: \"{image}\" } }"
                                         << "";
    QTest::newRow("beside an image fitted into a wider box")
        << "Item { width: 400; height: 40; Label { " + longText + " } "
           "Image { x: 100; width: 300; height: 30; fillMode: Image.PreserveAspectFit; horizontalAlignment: Image.AlignRight; "
           "source: \"{image}\" } }"
        << "";
    QTest::newRow("under a picture's see-through part")
        << "Item { width: 300; height: 40; Label { " + longText + " } Image { x: 40; source: \"{corner}\" } }" << "";
    QTest::newRow("under a picture's drawn part")
        << "Item { width: 300; height: 40; Label { " + longText + " } Image { x: 40; y: -20; source: \"{corner}\" } }"
        << "covered by";
    QTest::newRow("inside a filled frame") << "Rectangle { width: 300; height: 40; color: \"white\"; Label { " + longText + " } }" << "";
    QTest::newRow("on its label's own background")
        << "Label { " + longText + "; background: Rectangle { x: 40; " + square + " } }" << "";
    QTest::newRow("on its button's background drawn over the text")
        << "Button { width: 300; text: \"a text longer than its room\"; background: Rectangle { x: 100; z: 1; " + square + " } }"
        << "";
}

void WalkthroughDriverTest::cutOffTextsFound()
{
    QFETCH(QString, scene);
    QFETCH(QString, expected);

    QQmlEngine engine;
    QQmlComponent component(&engine);
    // Named relative to the scene, as a page names its pictures.
    scene.replace(QStringLiteral("{image}"), QStringLiteral("square.png")).replace(QStringLiteral("{corner}"), QStringLiteral("corner.png"));
    component.setData(("import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Shapes\nimport QtQuick.Window\n"
                       "Window { width: 400; height: 200; visible: true; "
                       + scene + " }\n").toUtf8(),
                      QUrl::fromLocalFile(_images.filePath(QStringLiteral("Scene.qml"))));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    auto *window = qobject_cast<QQuickWindow *>(object.get());
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QQuickItem *top = window->contentItem();
    while (top->parentItem()) {
        top = top->parentItem();
    }
    QString found;
    // Popups open and layouts place their items over the next frames.
    QTRY_VERIFY_WITH_TIMEOUT((found = WalkthroughDriver::cutOffTexts(top).join(QLatin1Char('\n'))).contains(expected)
                                 && (!expected.isEmpty() || found.isEmpty()),
                             2000);
    // A finding names the text.
    QVERIFY2(expected.isEmpty() || found.contains(QLatin1String("a text longer than its room"))
                 || found.contains(QLatin1String("1000000")),
             qPrintable(found));
}

void WalkthroughDriverTest::replacedTextGoesNowhereElse()
{
    // A field a view makes anew goes away under the click meant for it; the keys must not
    // land in the field that has the focus then.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Window\n"
                      "Window { width: 400; height: 200; visible: true\n"
                      "  TextField { id: other; objectName: \"other\"; y: 100; width: 200; text: \"kept\" }\n"
                      "  TextField { objectName: \"remade\"; width: 200; onPressed: destroy()\n"
                      "              Component.onDestruction: other.forceActiveFocus() } }\n",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    auto *window = qobject_cast<QQuickWindow *>(object.get());
    QVERIFY(window && QTest::qWaitForWindowExposed(window));
    _driver.setWindow(window);
    QQuickItem *remade = _driver.visibleItem(QStringLiteral("remade"));
    QVERIFY(remade);
    QVERIFY(!_driver.replaceText(remade, QStringLiteral("typed")));
    QCOMPARE(_driver.visibleItem(QStringLiteral("other"))->property("text").toString(), QStringLiteral("kept"));
    QStringList warnings = _driver.takeQmlWarnings();
    warnings.removeAll(QStringLiteral("walkthrough: the item to click was destroyed while the window settled"));
    QCOMPARE(warnings, QStringList());
}

void WalkthroughDriverTest::visitedPageCountsOnceSettled_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("cutOff");

    // A page whose parts move into place over a second, as a tree lays out the rows its editors
    // grew: what it shows as it opens is no finding, what it keeps showing is.
    const QString label = QStringLiteral("Label { text: \"a text longer than its room\" } ");
    QTest::newRow("switch sliding off the label") << label + "Switch { NumberAnimation on x { from: 40; to: 400; duration: 800 } }" << false;
    QTest::newRow("switch staying on the label") << label + "Switch { x: 40 }" << true;
}

void WalkthroughDriverTest::visitedPageCountsOnceSettled()
{
    QFETCH(QString, page);
    QFETCH(bool, cutOff);

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(("import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Window\n"
                       "Window { width: 500; height: 200; visible: true\n"
                       "  Button { objectName: \"entry\"; text: \"Open\"; onClicked: loader.active = true }\n"
                       "  Loader { id: loader; objectName: \"page\"; y: 100; active: false\n"
                       "           sourceComponent: Item { width: 500; height: 60; " + page + " } } }\n").toUtf8(),
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    auto *window = qobject_cast<QQuickWindow *>(object.get());
    QVERIFY(window && QTest::qWaitForWindowExposed(window));
    _driver.setWindow(window);
    const QStringList problems = _driver.visitEach({QStringLiteral("entry")}, [this](const QString &) {
        QQuickItem *loader = _driver.visibleItem(QStringLiteral("page"));
        return loader && loader->property("item").value<QObject *>();
    });
    QCOMPARE(problems.join(QLatin1Char('\n')).contains(QLatin1String("under")), cutOff);
}

QTEST_MAIN(WalkthroughDriverTest)
#include "WalkthroughDriverTest.moc"
