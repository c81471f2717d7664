#include "Fact.h"
#include "QmlTestSupport.h"
#include "RCControllersRegistration.h"
#include "TestSourceTree.h"
#include "TestWait.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(Zelvaro_FactControlsPlugin)

// The fact controls: each loads quietly, and edits reach the Fact only as the
// Fact allows.
class FactControlsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadsWithoutWarnings_data();
    void loadsWithoutWarnings();
    void textFieldValidation_data();
    void textFieldValidation();
    void textFieldShowsStoredWordsTranslated();
    void textFieldShowsTheFactAfterARefusedEdit();
    void bitMaskSliderTogglesBits();
    void bitmaskEntries();
    void bitmaskFirstEntryIsAll();
    void comboBoxGainsUnknownOnce();
    void comboBoxIndexModel();
    void comboBoxWithoutEnumerationShowsValue();
    void sliderValueSitsOverTheCentre_data();
    void sliderValueSitsOverTheCentre();
    void sliderDragWritesTheValueShown();
    void textFieldSliderWritesTheValueShown();
    void checkBoxSliderValues_data();
    void checkBoxSliderValues();
    void incrementerStopsAtLimits();
    void browseShowsNotSet();
    void valueDetailsOpen_data();
    void valueDetailsOpen();
    void valueSliderPicksNeighbour();
    void valueDetailsBitmaskKeepsUnlistedBits();
    void unchangedFieldWritesNothing_data();
    void unchangedFieldWritesNothing();

private:
    QObject *create(const QString &snippet);
    QObject *openValueDetails(QQuickItem *field);
    void press(QQuickItem *item);
    static void settle();

    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _window;
    std::unique_ptr<QmlTestSupport::WarningCollector> _warnings;
    QList<Fact *> _facts;
};

namespace {

Fact *makeFact(const QString &name, FactMetaData::ValueType_t type, QObject *parent)
{
    auto *fact = new Fact(0, name, type, parent);
    return fact;
}

} // namespace

void FactControlsTest::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    RCControllers::registerQmlTypes();
}

void FactControlsTest::init()
{
    _warnings = std::make_unique<QmlTestSupport::WarningCollector>();
    _engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setUpEngine(*_engine);
}

void FactControlsTest::cleanup()
{
    _window.reset();
    _engine.reset();
    qDeleteAll(_facts);
    _facts.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    _warnings.reset();
}

void FactControlsTest::settle()
{
    for (int i = 0; i < 5; i++) {
        QCoreApplication::processEvents();
    }
}

// Creates the snippet inside a window; the control has the id "control".
QObject *FactControlsTest::create(const QString &snippet)
{
    const QString source = QStringLiteral(
        "import QtQuick\nimport QtQuick.Window\nimport ZVR\nimport Zelvaro.Controls\nimport Zelvaro.FactControls\n"
        "Window { id: root; width: 800; height: 600; visible: true\n property var fact: null\n property var fact2: null\n%1\n}\n").arg(snippet);
    QQmlComponent component(_engine.get());
    component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/test/FactControlsTest.qml")));
    _window.reset(component.create());
    if (!_window) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    settle();
    return _window->findChild<QObject *>(QStringLiteral("control"));
}

void FactControlsTest::loadsWithoutWarnings_data()
{
    static const QHash<QString, QString> special = {
        {"AltitudeFactTextField", "AltitudeFactTextField { altitudeFrame: 1; fact: Fact { } }"},
        {"FactTextField", "FactTextField { fact: Fact { } }"},
        {"FactTextFieldGrid", "FactTextFieldGrid { factList: [ f1, f2 ]; factLabels: [ \"one\" ]; Fact { id: f1 } Fact { id: f2 } }"},
        {"FactTextFieldSlider", "FactTextFieldSlider { label: \"l\"; showEnableCheckbox: true; sliderMin: 0; sliderMax: 10 }"},
        {"FactTextFieldSlider2", "FactTextFieldSlider2 { fact: Fact { } }"},
        {"LabelledFactBrowse", "LabelledFactBrowse { label: \"path\"; fact: Fact { } }"},
        {"LabelledFactIncrementer", "LabelledFactIncrementer { fact: Fact { } }"},
        {"LabelledFactTextField", "LabelledFactTextField { label: \"l\"; fact: Fact { } }"},
        {"FactBitmask", "FactBitmask { firstEntryIsAll: true }"},
    };

    QTest::addColumn<QString>("snippet");
    const QFileInfoList files = QDir(zvrSourcePath(QStringLiteral(ZVR_FACTCONTROLS_QML_DIR))).entryInfoList({QStringLiteral("*.qml")}, QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (const QFileInfo &file : files) {
        const QString type = file.baseName();
        QTest::newRow(qPrintable(type)) << special.value(type, type + QStringLiteral(" { }"));
    }
}

void FactControlsTest::loadsWithoutWarnings()
{
    QFETCH(QString, snippet);
    QVERIFY(create(snippet + QStringLiteral(" Item { objectName: \"control\" }")));
    _window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(_warnings->take(), QStringList());
}

void FactControlsTest::textFieldValidation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("leave"); // after a refusal: "Escape", "elsewhere" (focus moves on) or "empty" (a click on nothing)

    QTest::newRow("inside") << "7" << true << 7 << QString();
    QTest::newRow("above max") << "11" << false << 5 << QString();
    QTest::newRow("below min") << "-1" << false << 5 << QString();
    QTest::newRow("not a number") << "abc" << false << 5 << QString();
    QTest::newRow("above max, Escape") << "11" << false << 5 << "Escape";
    QTest::newRow("above max, focus elsewhere") << "11" << false << 5 << "elsewhere";
    QTest::newRow("above max, click on empty space") << "11" << false << 5 << "empty";
}

void FactControlsTest::textFieldValidation()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, expected);
    QFETCH(QString, leave);

    Fact *fact = makeFact(QStringLiteral("F"), FactMetaData::valueTypeInt32, this);
    _facts.append(fact);
    fact->metaData()->setRawMin(0);
    fact->metaData()->setRawMax(10);
    fact->setRawValue(5);

    QObject *field = create(QStringLiteral("FactTextField { objectName: \"control\"; fact: root.fact }\n"
                                           "ZVRTextField { objectName: \"other\"; y: 100 }"));
    QVERIFY(field);
    _window->setProperty("fact", QVariant::fromValue(fact));
    field->setProperty("fact", QVariant::fromValue(fact));
    QSignalSpy updated(field, SIGNAL(updated()));
    auto *window = qobject_cast<QQuickWindow *>(_window.get());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QMetaObject::invokeMethod(field, "forceActiveFocus");
    QTRY_VERIFY(field->property("activeFocus").toBool());

    field->setProperty("text", text);
    QMetaObject::invokeMethod(field, "editingFinished");

    QCOMPARE(fact->rawValue().toInt(), expected);
    QCOMPARE(field->property("validationError").toBool(), !valid);
    QCOMPARE(updated.count(), valid ? 1 : 0);
    if (!valid) {
        QCOMPARE(field->property("_validationErrorText").toString(), fact->validate(text, false));
        QVERIFY(!field->property("_validationErrorText").toString().isEmpty());
        QCOMPARE(field->property("text").toString(), text);
        // The tip names the value held beside the error.
        auto *tip = field->findChild<QObject *>(QStringLiteral("validationToolTip"));
        QVERIFY(tip);
        QVERIFY(tip->property("visible").toBool());
        QCOMPARE(tip->property("text").toString(), fact->validate(text, false) + QStringLiteral("\nLast valid value: 5"));

        // Leaving the field shows the value held, not the text refused.
        if (!leave.isEmpty()) {
            if (leave == QLatin1String("Escape")) {
                QTest::keyClick(window, Qt::Key_Escape);
            } else if (leave == QLatin1String("empty")) {
                QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(700, 500));
            } else {
                QMetaObject::invokeMethod(_window->findChild<QObject *>(QStringLiteral("other")), "forceActiveFocus");
            }
            settle();
            QCOMPARE(field->property("text").toString(), fact->cookedValueString());
            QCOMPARE(field->property("validationError").toBool(), false);
            QCOMPARE(fact->rawValue().toInt(), expected);
            QCOMPARE(_warnings->take(), QStringList());
            return;
        }

        // Correcting the text clears the error and writes once.
        field->setProperty("text", QStringLiteral("3"));
        QMetaObject::invokeMethod(field, "editingFinished");
        QCOMPARE(fact->rawValue().toInt(), 3);
        QCOMPARE(field->property("validationError").toBool(), false);
        QCOMPARE(updated.count(), 1);
    }
    QCOMPARE(_warnings->take(), QStringList());
}

// A setting that stores a word ("Disabled") shows it in the person's language and keeps the
// stored word when the field is left as it is; anything else typed is stored as typed.
void FactControlsTest::textFieldShowsStoredWordsTranslated()
{
    Fact *fact = makeFact(QStringLiteral("port"), FactMetaData::valueTypeString, this);
    _facts.append(fact);
    fact->setRawValue(QStringLiteral("Disabled"));
    _engine->rootContext()->setContextProperty(QStringLiteral("portFact"), fact);
    QObject *field = create(QStringLiteral("FactTextField { objectName: \"control\"; fact: portFact; "
                                           "valueTexts: ({ \"Disabled\": \"Вимкнено\" }) }"));
    QVERIFY(field);
    QCOMPARE(field->property("text").toString(), QStringLiteral("Вимкнено"));
    QMetaObject::invokeMethod(field, "editingFinished");
    QCOMPARE(fact->rawValue().toString(), QStringLiteral("Disabled"));
    field->setProperty("text", QStringLiteral("/dev/ttyUSB0"));
    QMetaObject::invokeMethod(field, "editingFinished");
    QCOMPARE(fact->rawValue().toString(), QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(_warnings->take(), QStringList());
}

// A validator holds back the finished edit of text it refuses: leaving the field must show the
// fact's value again, not text that was never written.
void FactControlsTest::textFieldShowsTheFactAfterARefusedEdit()
{
    Fact *fact = makeFact(QStringLiteral("PORT"), FactMetaData::valueTypeUint16, this);
    _facts.append(fact);
    fact->setRawValue(14550);
    QObject *field = create(QStringLiteral(
        "Column { FactTextField { objectName: \"control\"; fact: root.fact; validator: IntValidator { bottom: 1024; top: 65535 } }\n"
        " TextInput { objectName: \"other\"; width: 100; height: 20 } }"));
    QVERIFY(field);
    _window->setProperty("fact", QVariant::fromValue(fact));
    auto *window = qobject_cast<QQuickWindow *>(_window.get());
    QVERIFY(window);
    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(field->property("text").toString(), QStringLiteral("14550"));

    QMetaObject::invokeMethod(field, "forceActiveFocus");
    QMetaObject::invokeMethod(field, "selectAll");
    QTest::keyClick(window, '8');
    QTest::keyClick(window, '0');
    QTest::keyClick(window, Qt::Key_Return);
    QCOMPARE(field->property("text").toString(), QStringLiteral("80"));
    QMetaObject::invokeMethod(_window->findChild<QObject *>(QStringLiteral("other")), "forceActiveFocus");

    QCOMPARE(fact->rawValue().toInt(), 14550);
    QCOMPARE(field->property("text").toString(), QStringLiteral("14550"));
    QCOMPARE(_warnings->take(), QStringList());
}

static void click(QObject *control)
{
    QMetaObject::invokeMethod(control, "toggle");
    QMetaObject::invokeMethod(control, "clicked");
}

void FactControlsTest::bitMaskSliderTogglesBits()
{
    Fact *fact = makeFact(QStringLiteral("MASK"), FactMetaData::valueTypeUint32, this);
    _facts.append(fact);
    fact->setRawValue(5);

    QObject *slider = create(QStringLiteral("FactBitMaskCheckBoxSlider { objectName: \"control\"; bitMask: 2 }"));
    QVERIFY(slider);
    slider->setProperty("fact", QVariant::fromValue(fact));
    QCOMPARE(slider->property("checked").toBool(), false);

    click(slider);
    QCOMPARE(fact->rawValue().toUInt(), 7u);
    QCOMPARE(slider->property("checked").toBool(), true);

    click(slider);
    QCOMPARE(fact->rawValue().toUInt(), 5u);
    QCOMPARE(slider->property("checked").toBool(), false);

    // The switch follows the raw value from elsewhere.
    fact->setRawValue(2);
    QCOMPARE(slider->property("checked").toBool(), true);
    QCOMPARE(_warnings->take(), QStringList());
}

static QList<QObject *> checkBoxesOf(QObject *flow)
{
    QList<QObject *> boxes;
    const QList<QQuickItem *> children = qobject_cast<QQuickItem *>(flow)->childItems();
    for (QQuickItem *child : children) {
        if (child->property("text").isValid() && child->metaObject()->indexOfProperty("checked") >= 0) {
            boxes.append(child);
        }
    }
    return boxes;
}

void FactControlsTest::bitmaskEntries()
{
    Fact *fact = makeFact(QStringLiteral("OPTS"), FactMetaData::valueTypeUint32, this);
    _facts.append(fact);
    fact->metaData()->setBitmaskInfo({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, {1, 2, 4});
    fact->setRawValue(4);

    QObject *flow = create(QStringLiteral("FactBitmask { objectName: \"control\" }"));
    QVERIFY(flow);
    flow->setProperty("fact", QVariant::fromValue(fact));
    settle();

    const QList<QObject *> boxes = checkBoxesOf(flow);
    QCOMPARE(boxes.count(), 3);
    QCOMPARE(boxes[2]->property("checked").toBool(), true);

    click(boxes[1]);
    QCOMPARE(fact->rawValue().toUInt(), 6u);
    click(boxes[2]);
    QCOMPARE(fact->rawValue().toUInt(), 2u);
    QCOMPARE(_warnings->take(), QStringList());
}

void FactControlsTest::bitmaskFirstEntryIsAll()
{
    Fact *fact = makeFact(QStringLiteral("OPTS"), FactMetaData::valueTypeUint32, this);
    _facts.append(fact);
    fact->metaData()->setBitmaskInfo({QStringLiteral("all"), QStringLiteral("b"), QStringLiteral("c")}, {1, 2, 4});
    fact->setRawValue(6);

    QObject *flow = create(QStringLiteral("FactBitmask { objectName: \"control\"; firstEntryIsAll: true }"));
    QVERIFY(flow);
    flow->setProperty("fact", QVariant::fromValue(fact));
    settle();
    const QList<QObject *> boxes = checkBoxesOf(flow);
    QCOMPARE(boxes.count(), 3);

    click(boxes[0]);
    QCOMPARE(fact->rawValue().toUInt(), 1u);
    QCOMPARE(boxes[1]->property("enabled").toBool(), false);
    QCOMPARE(boxes[2]->property("enabled").toBool(), false);

    click(boxes[0]);
    QCOMPARE(fact->rawValue().toUInt(), 0u);
    QCOMPARE(boxes[1]->property("enabled").toBool(), true);
    QCOMPARE(_warnings->take(), QStringList());
}

void FactControlsTest::comboBoxGainsUnknownOnce()
{
    Fact *fact = makeFact(QStringLiteral("MODE"), FactMetaData::valueTypeInt32, this);
    _facts.append(fact);
    fact->metaData()->setEnumInfo({QStringLiteral("Off"), QStringLiteral("On")}, {0, 1});
    fact->setRawValue(7);

    QObject *combo = create(QStringLiteral("FactComboBox { objectName: \"control\"; indexModel: false; fact: root.fact }"));
    QVERIFY(combo);
    _window->setProperty("fact", QVariant::fromValue(fact));
    settle();

    QCOMPARE(combo->property("count").toInt(), 3);
    QCOMPARE(combo->property("currentIndex").toInt(), 2);
    QVERIFY(combo->property("currentText").toString().contains(QStringLiteral("7")));

    // Further turns of the event loop do not add more entries.
    settle();
    QCOMPARE(fact->enumStrings().count(), 3);
    QCOMPARE(combo->property("count").toInt(), 3);

    // Choosing a known entry writes its enumeration value.
    QMetaObject::invokeMethod(combo, "activated", Q_ARG(int, 1));
    QCOMPARE(fact->rawValue().toInt(), 1);
    settle();
    QCOMPARE(combo->property("currentIndex").toInt(), 1);
    QCOMPARE(_warnings->take(), QStringList());
}

void FactControlsTest::comboBoxIndexModel()
{
    Fact *fact = makeFact(QStringLiteral("IDX"), FactMetaData::valueTypeInt32, this);
    _facts.append(fact);
    fact->metaData()->setEnumInfo({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, {10, 20, 30});
    fact->setRawValue(2);

    QObject *combo = create(QStringLiteral("FactComboBox { objectName: \"control\"; fact: root.fact }"));
    QVERIFY(combo);
    _window->setProperty("fact", QVariant::fromValue(fact));
    settle();
    QCOMPARE(combo->property("currentIndex").toInt(), 2);

    QMetaObject::invokeMethod(combo, "activated", Q_ARG(int, 0));
    QCOMPARE(fact->rawValue().toInt(), 0);
    QCOMPARE(_warnings->take(), QStringList());
}

void FactControlsTest::comboBoxWithoutEnumerationShowsValue()
{
    // Metadata without values: the box names the value instead of standing blank.
    Fact *fact = makeFact(QStringLiteral("RC13_OPTION"), FactMetaData::valueTypeInt16, this);
    _facts.append(fact);
    fact->setRawValue(17);

    QObject *combo = create(QStringLiteral("FactComboBox { objectName: \"control\"; indexModel: false; fact: root.fact }"));
    QVERIFY(combo);
    _window->setProperty("fact", QVariant::fromValue(fact));
    settle();
    QCOMPARE(combo->property("count").toInt(), 1);
    QCOMPARE(combo->property("currentText").toString(), QStringLiteral("17"));

    fact->setRawValue(300);
    settle();
    QCOMPARE(combo->property("currentText").toString(), QStringLiteral("300"));
    // Choosing the one entry writes nothing.
    QMetaObject::invokeMethod(combo, "activated", Q_ARG(int, 0));
    QCOMPARE(fact->rawValue().toInt(), 300);
    QCOMPARE(_warnings->take(), QStringList());
}

void FactControlsTest::sliderValueSitsOverTheCentre_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("numbersShown"); // at least
    QTest::newRow("wide") << 400 << 1.0 << 4.5 << 4;
    QTest::newRow("on a tick") << 240 << 0.5 << 5.0 << 2;
    // Too narrow for a long number beside the value box: the box stands alone.
    QTest::newRow("narrow, fine steps") << 160 << 0.005 << 4.5 << 0;
}

// The value box stands over the pointer at the tape's centre; the tick numbers it would
// cover step aside, and those shown are whole and clear of it.
void FactControlsTest::sliderValueSitsOverTheCentre()
{
    QFETCH(int, width);
    QFETCH(double, step);
    QFETCH(double, value);
    QFETCH(int, numbersShown);
    Fact *fact = makeFact(QStringLiteral("ATC_ANG_RLL_P"), FactMetaData::valueTypeFloat, this);
    _facts.append(fact);
    fact->setRawValue(value);
    auto *slider = qobject_cast<QQuickItem *>(create(QStringLiteral(
        "FactSlider { objectName: \"control\"; width: %1; fact: root.fact; from: 3; to: 12; majorTickStepSize: %2 }")
                                                         .arg(width)
                                                         .arg(step)));
    QVERIFY(slider);
    _window->setProperty("fact", QVariant::fromValue(fact));
    auto *pointer = slider->findChild<QQuickItem *>(QStringLiteral("valueSliderPointer"));
    QVERIFY(pointer);
    QTRY_COMPARE(qRound(pointer->mapToItem(slider, QPointF(pointer->width() / 2, 0)).x()), width / 2);
    QTRY_COMPARE(qRound(pointer->mapToItem(slider, QPointF(0, pointer->height())).y()), qRound(slider->height()));

    const QRectF box = pointer->mapRectToItem(slider, QRectF(0, 0, pointer->width(), pointer->height()));
    QVERIFY2(box.width() > 0 && box.left() >= 0 && box.right() <= width, qPrintable(QString::number(box.width())));
    int shown = 0;
    // The tape's numbers come from a Repeater: found through the item tree, not the object tree.
    QList<QQuickItem *> pending = slider->childItems();
    while (!pending.isEmpty()) {
        QQuickItem *text = pending.takeFirst();
        pending += text->childItems();
        if (!text->inherits("QQuickText") || !text->isVisible() || pointer->isAncestorOf(text)) {
            continue;
        }
        const QRectF number = text->mapRectToItem(slider, QRectF(0, 0, text->width(), text->height()));
        const QString what = text->property("text").toString();
        QVERIFY2(number.left() >= 0 && number.right() <= width, qPrintable(what));
        QVERIFY2(number.right() < box.left() || number.left() > box.right(), qPrintable(what));
        ++shown;
    }
    QVERIFY2(shown >= numbersShown, qPrintable(QString::number(shown)));
    QCOMPARE(_warnings->take(), QStringList());
}

// Dragging the tape writes the value the pointer shows, never the slider's starting 0 nor a
// value of where the tape was before the fact changed, and the fact's value comes back into
// the slider after the write.
void FactControlsTest::sliderDragWritesTheValueShown()
{
    Fact *fact = makeFact(QStringLiteral("COM_DL_LOSS_T"), FactMetaData::valueTypeInt32, this);
    _facts.append(fact);
    fact->metaData()->setRawMin(5);
    fact->metaData()->setRawMax(300);
    fact->metaData()->setRawIncrement(1);
    auto *slider = qobject_cast<QQuickItem *>(create(QStringLiteral(
        "FactSlider { objectName: \"control\"; width: 400; fact: root.fact; majorTickStepSize: 10 }")));
    QVERIFY(slider);
    _window->setProperty("fact", QVariant::fromValue(fact));
    auto *window = qobject_cast<QQuickWindow *>(_window.get());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    {
        QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
        window->update();
        QVERIFY(TestWait::forSignals(swapped));
    }
    // Leftwards moves the tape to higher values; the drag starts on the tape, above the box.
    const auto drag = [&] {
        QPoint at = slider->mapToScene(QPointF(slider->width() * 3 / 4, 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
        for (int i = 0; i < 12; i++) {
            at.rx() -= 8;
            QTest::mouseMove(window, at);
        }
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
    };
    // A value from elsewhere moves the tape too: the next drag starts from it, not from
    // where the tape was left.
    for (const double before : {10.0, 200.0}) {
        fact->setRawValue(before);
        QTRY_COMPARE(slider->property("value").toDouble(), before);
        QSignalSpy written(fact, &Fact::rawValueChanged);
        drag();
        const double shown = slider->property("value").toDouble();
        QVERIFY2(shown > before, qPrintable(QString::number(shown)));
        QVERIFY(TestWait::forSignals(written));
        QCOMPARE(fact->rawValue().toDouble(), shown);
        for (const QList<QVariant> &write : written) {
            QCOMPARE(write.at(0).toDouble(), shown);
        }
        QCOMPARE(slider->property("value").toDouble(), shown);
    }
    QCOMPARE(_warnings->take(), QStringList());
}

// The slider under a fact's text field writes the value the field then shows (the fact's
// decimals), not the slider's fraction of its track.
void FactControlsTest::textFieldSliderWritesTheValueShown()
{
    Fact *fact = makeFact(QStringLiteral("GF_MAX_VER_DIST"), FactMetaData::valueTypeFloat, this);
    _facts.append(fact);
    fact->metaData()->setRawUserMin(0);
    fact->metaData()->setRawUserMax(1000);
    fact->metaData()->setDecimalPlaces(1);
    fact->setRawValue(120);
    QObject *control = create(QStringLiteral("FactTextFieldSlider { objectName: \"control\"; label: \"Max\"; fact: root.fact }"));
    QVERIFY(control);
    _window->setProperty("fact", QVariant::fromValue(fact));
    control->setProperty("fact", QVariant::fromValue(fact));
    QObject *slider = nullptr;
    for (QObject *child : control->findChildren<QObject *>()) {
        if (child->inherits("QQuickSlider")) {
            slider = child;
        }
    }
    QVERIFY(slider);
    QSignalSpy written(fact, &Fact::rawValueChanged);
    slider->setProperty("value", 338.81578);
    QCOMPARE(written.count(), 1);
    QCOMPARE(fact->rawValue().toFloat(), 338.8f);
    QCOMPARE(fact->cookedValueString(), QStringLiteral("338.8"));
    QCOMPARE(_warnings->take(), QStringList());
}

void FactControlsTest::checkBoxSliderValues_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("initial");
    QTest::addColumn<bool>("initiallyChecked");
    QTest::addColumn<QVariant>("afterClick");

    QTest::newRow("bool false") << int(FactMetaData::valueTypeBool) << QVariant(false) << false << QVariant(true);
    QTest::newRow("bool true") << int(FactMetaData::valueTypeBool) << QVariant(true) << true << QVariant(false);
    QTest::newRow("number 0") << int(FactMetaData::valueTypeInt32) << QVariant(0) << false << QVariant(1);
    QTest::newRow("number 2") << int(FactMetaData::valueTypeInt32) << QVariant(2) << true << QVariant(0);
}

void FactControlsTest::checkBoxSliderValues()
{
    QFETCH(int, type);
    QFETCH(QVariant, initial);
    QFETCH(bool, initiallyChecked);
    QFETCH(QVariant, afterClick);

    Fact *fact = makeFact(QStringLiteral("SW"), static_cast<FactMetaData::ValueType_t>(type), this);
    _facts.append(fact);
    // Forced: a new Fact starts at the integer 0, which "false" would not replace.
    fact->forceSetRawValue(initial);

    QObject *slider = create(QStringLiteral("FactCheckBoxSlider { objectName: \"control\"; fact: root.fact }"));
    QVERIFY(slider);
    _window->setProperty("fact", QVariant::fromValue(fact));
    QCOMPARE(slider->property("checked").toBool(), initiallyChecked);

    click(slider);
    QCOMPARE(fact->rawValue(), afterClick);
    QCOMPARE(_warnings->take(), QStringList());
}

void FactControlsTest::incrementerStopsAtLimits()
{
    Fact *fact = makeFact(QStringLiteral("STEP"), FactMetaData::valueTypeInt32, this);
    _facts.append(fact);
    fact->metaData()->setRawMin(0);
    fact->metaData()->setRawMax(10);
    fact->setRawValue(3);

    QObject *incrementer = create(QStringLiteral("LabelledFactIncrementer { objectName: \"control\"; step: 5; fact: root.fact }"));
    QVERIFY(incrementer);
    _window->setProperty("fact", QVariant::fromValue(fact));

    QMetaObject::invokeMethod(incrementer, "_decrement");
    QCOMPARE(fact->rawValue().toInt(), 0);
    QMetaObject::invokeMethod(incrementer, "_decrement");
    QCOMPARE(fact->rawValue().toInt(), 0);
    QMetaObject::invokeMethod(incrementer, "_increment");
    QMetaObject::invokeMethod(incrementer, "_increment");
    QMetaObject::invokeMethod(incrementer, "_increment");
    QCOMPARE(fact->rawValue().toInt(), 10);
    QCOMPARE(_warnings->take(), QStringList());
}

void FactControlsTest::browseShowsNotSet()
{
    Fact *fact = makeFact(QStringLiteral("PATH"), FactMetaData::valueTypeString, this);
    _facts.append(fact);
    fact->setRawValue(QString());

    QObject *browse = create(QStringLiteral("LabelledFactBrowse { objectName: \"control\"; fact: root.fact }"));
    QVERIFY(browse);
    _window->setProperty("fact", QVariant::fromValue(fact));
    QCOMPARE(browse->property("_displayText").toString(), QStringLiteral("<not set>"));

    fact->setRawValue(QStringLiteral("/tmp/logs"));
    QCOMPARE(browse->property("_displayText").toString(), QStringLiteral("/tmp/logs"));
    QCOMPARE(_warnings->take(), QStringList());
}

void FactControlsTest::valueDetailsOpen_data()
{
    QTest::addColumn<QString>("snippet");
    QTest::addColumn<bool>("focusFirst");
    QTest::addColumn<double>("xFromRight");

    // The help mark sits at the field's right end and shows only while the field has focus.
    QTest::newRow("text field help") << "FactTextField { objectName: \"control\"; width: 300; showHelp: true; fact: root.fact }" << true << 6.0;
    // The slider's middle slot is its current value; its fact arrives after it is built.
    QTest::newRow("value slider current value") << "FactValueSlider { objectName: \"control\"; fact: root.fact }" << false << -1.0;
}

void FactControlsTest::valueDetailsOpen()
{
    QFETCH(QString, snippet);
    QFETCH(bool, focusFirst);
    QFETCH(double, xFromRight);

    Fact *fact = makeFact(QStringLiteral("DETAIL"), FactMetaData::valueTypeInt32, this);
    _facts.append(fact);
    fact->metaData()->setRawMin(0);
    fact->metaData()->setRawMax(100);
    fact->metaData()->setRawIncrement(1);
    fact->setRawValue(20);

    auto *control = qobject_cast<QQuickItem *>(create(snippet));
    QVERIFY(control);
    _window->setProperty("fact", QVariant::fromValue(fact));
    auto *window = qobject_cast<QQuickWindow *>(_window.get());
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    if (focusFirst) {
        control->forceActiveFocus();
        QTRY_VERIFY(control->hasActiveFocus());
    }
    {
        // Clicks reach the items once the window has drawn them.
        QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
        window->update();
        QVERIFY(TestWait::forSignals(swapped));
    }
    const qreal x = xFromRight >= 0 ? control->width() - xFromRight : control->width() / 2;
    const QPoint point = control->mapToScene(QPointF(x, control->height() / 2)).toPoint();
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, point);

    QObject *dialog = nullptr;
    QTRY_VERIFY([&] {
        const QList<QObject *> objects = _window->findChildren<QObject *>();
        for (QObject *object : objects) {
            if (object->property("title").toString() == QStringLiteral("Value Details") && object->property("opened").toBool()) {
                dialog = object;
                return true;
            }
        }
        return false;
    }());
    QCOMPARE(dialog->property("fact").value<QObject *>(), fact);
    QCOMPARE(fact->rawValue().toInt(), 20);
    QMetaObject::invokeMethod(dialog, "close");
    QCOMPARE(_warnings->take(), QStringList());
}

// A fact given after the strip is built fills it; a click on the slot right of the current
// one writes that value and centres the strip on it, and tearing it down says nothing.
void FactControlsTest::valueSliderPicksNeighbour()
{
    Fact *fact = makeFact(QStringLiteral("SLIDE"), FactMetaData::valueTypeInt32, this);
    _facts.append(fact);
    fact->metaData()->setRawMin(0);
    fact->metaData()->setRawMax(100);
    fact->metaData()->setRawIncrement(1);
    fact->setRawValue(20);

    auto *control = qobject_cast<QQuickItem *>(create(QStringLiteral("FactValueSlider { objectName: \"control\"; fact: root.fact }")));
    QVERIFY(control);
    _window->setProperty("fact", QVariant::fromValue(fact));
    auto *window = qobject_cast<QQuickWindow *>(_window.get());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    {
        QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
        window->update();
        QVERIFY(TestWait::forSignals(swapped));
    }
    const QPoint right = control->mapToScene(QPointF(control->width() * 5 / 6, control->height() / 2)).toPoint();
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, right);
    QTRY_COMPARE(fact->rawValue().toInt(), 21);
    // The strip centres on the new value: the same place now holds 22.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, right);
    QTRY_COMPARE(fact->rawValue().toInt(), 22);
    _window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(_warnings->take(), QStringList());
}


// Presses and releases at the item's centre in the window, once the window has drawn it.
void FactControlsTest::press(QQuickItem *item)
{
    auto *window = item->window();
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    window->update();
    QVERIFY(TestWait::forSignals(swapped));
    const QPoint point = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, point);
}

// Clicks into the field and on its help mark, as a person opens "Value Details".
QObject *FactControlsTest::openValueDetails(QQuickItem *field)
{
    auto *window = field->window();
    press(field);
    if (!QTest::qWaitFor([&] { return field->hasActiveFocus(); })) {
        return nullptr;
    }
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    window->update();
    if (!TestWait::forSignals(swapped)) {
        return nullptr;
    }
    const QPoint point = field->mapToScene(QPointF(field->width() - 6, field->height() / 2)).toPoint();
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, point);
    QObject *dialog = nullptr;
    (void)QTest::qWaitFor([&] {
        const QList<QObject *> objects = _window->findChildren<QObject *>();
        for (QObject *object : objects) {
            if (object->property("title").toString() == QStringLiteral("Value Details") && object->property("opened").toBool()) {
                dialog = object;
                return true;
            }
        }
        return false;
    });
    return dialog;
}

// A bitmask whose metadata lists only some of the bits set: a click sets or clears only its own
// bit, and the bits the editor shows no box for keep their value when it saves.
void FactControlsTest::valueDetailsBitmaskKeepsUnlistedBits()
{
    Fact *fact = makeFact(QStringLiteral("LOG_BITMASK"), FactMetaData::valueTypeInt32, this);
    _facts.append(fact);
    QStringList names;
    QVariantList values;
    for (int bit : {0, 1, 2, 3, 4, 6, 7, 9, 10, 11}) {
        names.append(QStringLiteral("bit %1").arg(bit));
        values.append(1 << bit);
    }
    fact->metaData()->setBitmaskInfo(names, values);
    fact->setRawValue(176126); // bits 1-11, 13, 15, 17
    QSignalSpy written(fact, &Fact::rawValueChanged);

    auto *field = qobject_cast<QQuickItem *>(create(QStringLiteral(
        "FactTextField { objectName: \"control\"; width: 300; showHelp: true; fact: root.fact }")));
    QVERIFY(field);
    _window->setProperty("fact", QVariant::fromValue(fact));
    QVERIFY(QTest::qWaitForWindowExposed(qobject_cast<QQuickWindow *>(_window.get())));
    QObject *dialog = openValueDetails(field);
    QVERIFY(dialog);

    // A repeater's boxes are the dialog's items, not its QObject children.
    const std::function<QQuickItem *(QQuickItem *, const QString &)> itemNamed = [&](QQuickItem *item, const QString &name) -> QQuickItem * {
        if (item->objectName() == name) {
            return item;
        }
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *found = itemNamed(child, name)) {
                return found;
            }
        }
        return nullptr;
    };
    QQuickItem *top = field->window()->contentItem();
    QTRY_VERIFY(itemNamed(top, QStringLiteral("bitmaskBox2")));
    auto *bit0 = itemNamed(top, QStringLiteral("bitmaskBox0"));
    auto *bit2 = itemNamed(top, QStringLiteral("bitmaskBox2"));
    QVERIFY(bit0 && bit2);
    QCOMPARE(bit0->property("checked").toBool(), false);
    QCOMPARE(bit2->property("checked").toBool(), true);
    press(bit0);
    press(bit2);
    QCOMPARE(bit0->property("checked").toBool(), true);
    QCOMPARE(bit2->property("checked").toBool(), false);
    QCOMPARE(written.count(), 0);

    auto *save = dialog->findChild<QQuickItem *>(QStringLiteral("popupDialog_acceptButton"));
    QVERIFY(save);
    press(save);
    QTRY_COMPARE(written.count(), 1);
    QCOMPARE(fact->rawValue().toInt(), (176126 | 1) & ~4);
    QCOMPARE(_warnings->take(), QStringList());
}

void FactControlsTest::unchangedFieldWritesNothing_data()
{
    QTest::addColumn<bool>("viaDetails");
    QTest::newRow("tab out of the field") << false;
    QTest::newRow("value details saved unchanged") << true;
}

// The field shows the value rounded to one decimal; leaving it, or saving the details, without
// typing keeps the stored value instead of writing the rounded one back.
void FactControlsTest::unchangedFieldWritesNothing()
{
    QFETCH(bool, viaDetails);

    Fact *fact = makeFact(QStringLiteral("ALT"), FactMetaData::valueTypeDouble, this);
    _facts.append(fact);
    fact->metaData()->setDecimalPlaces(1);
    fact->setRawValue(60.0151);
    QSignalSpy written(fact, &Fact::rawValueChanged);

    auto *field = qobject_cast<QQuickItem *>(create(QStringLiteral(
        "Column { FactTextField { objectName: \"control\"; width: 300; showHelp: true; fact: root.fact }\n"
        " ZVRTextField { objectName: \"other\" } }")));
    QVERIFY(field);
    _window->setProperty("fact", QVariant::fromValue(fact));
    auto *window = qobject_cast<QQuickWindow *>(_window.get());
    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(field->property("text").toString(), QStringLiteral("60.0"));

    if (viaDetails) {
        QPointer<QObject> dialog = openValueDetails(field);
        QVERIFY(dialog);
        auto *save = dialog->findChild<QQuickItem *>(QStringLiteral("popupDialog_acceptButton"));
        QVERIFY(save);
        press(save);
        // The dialog closes and is gone.
        QTRY_VERIFY(!dialog || !dialog->property("opened").toBool());
    } else {
        press(field);
        QTRY_VERIFY(field->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_Tab);
        QTRY_VERIFY(!field->hasActiveFocus());
    }
    settle();
    QCOMPARE(written.count(), 0);
    QCOMPARE(fact->rawValue().toDouble(), 60.0151);

    // A typed value is still written.
    if (!viaDetails) {
        press(field);
        QTRY_VERIFY(field->hasActiveFocus());
        QTest::keyClick(window, '7');
        QTest::keyClick(window, Qt::Key_Tab);
        QTRY_COMPARE(written.count(), 1);
        QCOMPARE(fact->rawValue().toDouble(), 7.0);
    }
    QCOMPARE(_warnings->take(), QStringList());
}

QTEST_MAIN(FactControlsTest)
#include "FactControlsTest.moc"
