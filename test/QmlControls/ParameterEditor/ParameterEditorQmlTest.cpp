#include "ParameterEditorTestVehicle.h"

#include "QmlTestSupport.h"

#include "ParameterEditorController.h"

#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>

#include <memory>

using namespace ParameterEditorTestVehicle;

namespace {

QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (!item) {
        return nullptr;
    }
    if (item->objectName() == name && item->isVisible()) {
        return item;
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

// The parameters panel and the value dialog, offscreen, on a vehicle's real parameters.
class ParameterEditorQmlTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pageShowsRowsAndDialogLoads();

private:
    QQuickItem *_item(const QString &name) const
    {
        auto *window = qobject_cast<QQuickWindow *>(_window.get());
        return window ? findItem(window->contentItem()->parentItem(), name) : nullptr;
    }
    void _settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
    }

    TestVehicle _test;
    std::unique_ptr<QmlTestSupport::WarningCollector> _warnings;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _window;
};

void ParameterEditorQmlTest::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    QVERIFY(_test.connect());
    ParameterEditorController::registerQmlType();
}

void ParameterEditorQmlTest::cleanupTestCase()
{
    _window.reset();
    _engine.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    _warnings.reset();
    _test.connection.disconnect();
}

void ParameterEditorQmlTest::pageShowsRowsAndDialogLoads()
{
    _warnings = std::make_unique<QmlTestSupport::WarningCollector>();
    _engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setUpEngine(*_engine);
    QQmlComponent component(_engine.get());
    component.setData(R"(
        import QtQuick
        import QtQuick.Window
        import Zelvaro.Controls
        Window {
            width: 1200; height: 800; visible: true
            property alias editor: _editor
            ParameterEditor { id: _editor; anchors.fill: parent }
        })", QUrl(QStringLiteral("qrc:/test/ParameterEditorQmlTest.qml")));
    _window.reset(component.create());
    QVERIFY2(_window, qPrintable(component.errorString()));
    _settle();

    // Browsing: the first category's first group.
    QVERIFY(_item(QStringLiteral("parameterCategory_Standard")));
    QVERIFY(_item(QStringLiteral("parameterGroup_BATT")));
    QTRY_VERIFY(_item(QStringLiteral("parameterRow_BATT_CAPACITY")));
    QVERIFY(_item(QStringLiteral("parameterRow_BATT_MONITOR")));
    QVERIFY(!_item(QStringLiteral("parameterRow_AHRS_TRIM")));

    // Typing a search hides the category column and lists the matches.
    QQuickItem *search = _item(QStringLiteral("parameterSearchField"));
    QVERIFY(search);
    search->setProperty("text", QStringLiteral("ahrs"));
    QTRY_VERIFY(_item(QStringLiteral("parameterRow_AHRS_TRIM")));
    QVERIFY(!_item(QStringLiteral("parameterCategoryColumn")));
    QVERIFY(!_item(QStringLiteral("parameterRow_BATT_CAPACITY")));

    // The value dialog of an enumerated and of a plain parameter.
    QObject *editor = _window->property("editor").value<QObject *>();
    QVERIFY(editor);
    for (const char *name : {"BATT_MONITOR", "AHRS_TRIM", "STAT_RUNTIME"}) {
        Fact *fact = _test.fact(1, QString::fromLatin1(name));
        QVariant shown;
        QVERIFY(QMetaObject::invokeMethod(editor, "showEditor", Q_RETURN_ARG(QVariant, shown),
                                          Q_ARG(QVariant, QVariant::fromValue<QObject *>(fact))));
        _settle();
        QVERIFY2(_item(QStringLiteral("descriptionLabel")), name);
        const bool readOnly = fact->readOnly();
        QCOMPARE(_item(QStringLiteral("readOnlyLabel")) != nullptr, readOnly);
        QCOMPARE(_item(QStringLiteral("enumCombo")) != nullptr, QByteArray(name) == "BATT_MONITOR");
        QCOMPARE(_item(QStringLiteral("flightWarningLabel")) != nullptr, !readOnly);
        auto *dialog = shown.value<QObject *>();
        QVERIFY(dialog && QMetaObject::invokeMethod(dialog, "close"));
        _settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCOMPARE(_warnings->take(), QStringList());
}

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroTest"));
    ParameterEditorQmlTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ParameterEditorQmlTest.moc"
