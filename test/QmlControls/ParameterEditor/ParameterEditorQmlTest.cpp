#include "ParameterEditorTestVehicle.h"

#include "QmlTestSupport.h"

#include "ParameterEditorController.h"
#include "RCControllersRegistration.h"
#include "QmlObjectListModel.h"
#include "ZvrTestMain.h"

#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>

#include <memory>

using namespace ParameterEditorTestVehicle;

// The parameters panel and the value dialog, offscreen, on a vehicle's real parameters.
class ParameterEditorQmlTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pageShowsRowsAndDialogLoads();
    void setRcToParamOpensBinding();
    void reviewDialog_data();
    void reviewDialog();

private:
    QQuickItem *_item(const QString &name) const
    {
        auto *window = qobject_cast<QQuickWindow *>(_window.get());
        if (!window) {
            return nullptr;
        }
        QQuickItem *root = window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem();
        return QmlTestSupport::findVisibleItem(root, name);
    }
    void _settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
    }

    TestVehicle _test;
    QTemporaryDir _dir;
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
    RCControllers::registerQmlTypes();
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

// "Set RC to Param" opens the binding dialog, which waits for the vehicle's answer and
// refuses values the vehicle must not get.
void ParameterEditorQmlTest::setRcToParamOpensBinding()
{
    QVERIFY(_window);
    QObject *editor = _window->property("editor").value<QObject *>();
    QVERIFY(editor);
    Fact *fact = _test.fact(1, QStringLiteral("AHRS_TRIM"));
    QVariant shown;
    QVERIFY(QMetaObject::invokeMethod(editor, "showEditor", Q_RETURN_ARG(QVariant, shown),
                                      Q_ARG(QVariant, QVariant::fromValue<QObject *>(fact))));
    auto *dialog = shown.value<QObject *>();
    QVERIFY(dialog);
    dialog->setProperty("showRCToParam", true);
    _settle();
    QVERIFY(!_item(QStringLiteral("rcToParamButton")));
    QQuickItem *advanced = _item(QStringLiteral("advancedSettingsCheckBox"));
    QVERIFY(advanced);
    advanced->setProperty("checked", true);
    _settle();
    QQuickItem *button = _item(QStringLiteral("rcToParamButton"));
    QVERIFY(button);
    QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
    _settle();
    QTRY_VERIFY(_item(QStringLiteral("scaleField")));
    QTRY_VERIFY(!_item(QStringLiteral("waitingLabel")));
    // Each field shows its whole value: Ok sends what the fields hold.
    for (const char *name : {"scaleField", "centerField", "minField", "maxField"}) {
        QQuickItem *field = _item(QString::fromLatin1(name));
        QVERIFY(field);
        const qreal room = field->width() - field->property("leftPadding").toReal() - field->property("rightPadding").toReal();
        QVERIFY2(field->property("contentWidth").toReal() <= room + 0.5,
                 qPrintable(QStringLiteral("%1 shows only part of \"%2\"").arg(name, field->property("text").toString())));
    }
    QQuickItem *maxField = _item(QStringLiteral("maxField"));
    QVERIFY(maxField);
    QVERIFY(!_item(QStringLiteral("rcToParamValidationLabel")) || _item(QStringLiteral("rcToParamValidationLabel"))->property("text").toString().isEmpty());
    QObject *rcDialog = maxField;
    while (rcDialog && rcDialog->property("title").toString() != QLatin1String("RC To Param")) {
        rcDialog = rcDialog->parent();
    }
    QVERIFY(rcDialog);
    QVERIFY(rcDialog->property("acceptButtonEnabled").toBool());

    maxField->setProperty("text", QStringLiteral("nan"));
    _settle();
    QQuickItem *validation = _item(QStringLiteral("rcToParamValidationLabel"));
    QVERIFY(validation);
    QVERIFY(!validation->property("text").toString().isEmpty());
    QVERIFY(!rcDialog->property("acceptButtonEnabled").toBool());

    // Ok binds the parameter on the vehicle.
    maxField->setProperty("text", QStringLiteral("5"));
    _item(QStringLiteral("minField"))->setProperty("text", QStringLiteral("-5"));
    _settle();
    QVERIFY(rcDialog->property("acceptButtonEnabled").toBool());
    _test.connection.sim.clearReceived();
    QVERIFY(QMetaObject::invokeMethod(rcDialog, "accepted"));
    QTRY_COMPARE(_test.connection.sim.receivedCount(MAVLINK_MSG_ID_PARAM_MAP_RC), 1);

    QVERIFY(QMetaObject::invokeMethod(rcDialog, "close"));
    QVERIFY(QMetaObject::invokeMethod(dialog, "close"));
    _settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(_warnings->take(), QStringList());
}

void ParameterEditorQmlTest::reviewDialog_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<bool>("okShown");

    QTest::newRow("one change") << QByteArray("1\t1\tBATT_CAPACITY\t6000\t9\n")
                                << "Loaded 1 parameter from file: 1 will be changed." << true;
    QTest::newRow("one match") << QByteArray("AHRS_TRIM 0.3\n")
                               << "Loaded 1 parameter from file: 1 already matches the Vehicle." << false;
    QTest::newRow("one missing") << QByteArray("GONE 1\n")
                                 << "Loaded 1 parameter from file: 1 not found on the Vehicle and cannot be sent." << false;
    QTest::newRow("every clause") << QByteArray("1\t1\tBATT_CAPACITY\t6000\t9\n1\t1\tNEW_ONE\t1\t9\n"
                                                "1\t1\tAHRS_TRIM\t0.3\t9\n1\t1\tAHRS_ORIENT\t0\t6\n"
                                                "1\t1\tSTAT_RUNTIME\t5\t5\nGONE 1\n")
                                  << "Loaded 6 parameters from file: 2 will be changed (including 1 not currently on the "
                                     "Vehicle), 2 already match the Vehicle, 1 read-only parameter will not be sent, 1 not "
                                     "found on the Vehicle and cannot be sent."
                                  << true;
}

void ParameterEditorQmlTest::reviewDialog()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, summary);
    QFETCH(bool, okShown);

    QVERIFY(_window);
    QObject *editor = _window->property("editor").value<QObject *>();
    auto *controller = editor->property("controller").value<ParameterEditorController *>();
    QVERIFY(controller);
    QVERIFY(_dir.isValid());
    const QString path = _dir.filePath(QStringLiteral("review.params"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    QVERIFY(QMetaObject::invokeMethod(editor, "loadForReview", Q_ARG(QVariant, path)));
    _settle();
    QQuickItem *summaryLabel = _item(QStringLiteral("diffSummaryLabel"));
    QVERIFY(summaryLabel);
    QCOMPARE(summaryLabel->property("text").toString(), summary);
    QCOMPARE(_item(QStringLiteral("diffOkHintLabel")) != nullptr, okShown);
    QCOMPARE(_item(QStringLiteral("diffNoVehicleHintLabel")) != nullptr, controller->diffNoVehicleCount() > 0);
    QCOMPARE(_item(QStringLiteral("diffCannotSendHintLabel")) != nullptr, !controller->diffMissingParams().isEmpty());
    QQuickItem *ok = _item(QStringLiteral("popupDialog_acceptButton"));
    QCOMPARE(ok != nullptr, okShown);

    if (okShown) {
        QVERIFY(ok->isEnabled());
        // Unticked through the header box, nothing is selected and Ok is off.
        QQuickItem *all = _item(QStringLiteral("diffCheckAllCheckbox"));
        QVERIFY(all);
        QVERIFY(QMetaObject::invokeMethod(all, "toggle"));
        QVERIFY(QMetaObject::invokeMethod(all, "clicked"));
        _settle();
        QCOMPARE(controller->diffSelectedCount(), 0);
        QVERIFY(!ok->isEnabled());
        QQuickItem *row = _item(QStringLiteral("diffRowCheckbox_BATT_CAPACITY"));
        QVERIFY(row);
        QVERIFY(QMetaObject::invokeMethod(row, "toggle"));
        QVERIFY(QMetaObject::invokeMethod(row, "clicked"));
        _settle();
        QCOMPARE(controller->diffSelectedCount(), 1);
        QVERIFY(ok->isEnabled());
    }

    // Leaving by Cancel clears the review.
    QQuickItem *cancel = _item(QStringLiteral("popupDialog_rejectButton"));
    QVERIFY(cancel);
    QVERIFY(QMetaObject::invokeMethod(cancel, "clicked"));
    _settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!_item(QStringLiteral("diffSummaryLabel")));
    QCOMPARE(controller->diffParsedCount(), 0);
    QCOMPARE(controller->diffList()->count(), 0);
    QCOMPARE(_warnings->take(), QStringList());
}

ZVR_TEST_MAIN_FUNCTION(ParameterEditorQmlTest)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroTest"));
    ParameterEditorQmlTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ParameterEditorQmlTest.moc"
