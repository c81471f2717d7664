#include "WalkthroughDriver.h"
#include "ZvrTestMain.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtTest/QTest>

#include <memory>

// What a page loaded in a Loader raises reaches the driver while the test run's own message
// handler is installed: the faults a walkthrough step must fail on, and nothing that is only
// information.
class WalkthroughDriverTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { WalkthroughDriver::captureWarnings(); }
    void pageWarningsAreCaught_data();
    void pageWarningsAreCaught();

private:
    WalkthroughDriver _driver;
};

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

QTEST_MAIN(WalkthroughDriverTest)
#include "WalkthroughDriverTest.moc"
