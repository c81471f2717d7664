#include "QmlTestSupport.h"

#include <QtQml/QQmlContext>
#include <QtQml/QQmlExpression>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>

#include <functional>
#include <memory>

#include "ZVRKeyRepeatFilter.h"

// The hold-to-confirm button, the slide-to-confirm switch and the dialogs take a fresh press:
// the repeats of a held key, a key pressed while they were hidden and a press left over from
// the confirmation before never confirm, with real key and mouse events through the window.
class ConfirmControlsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void heldKeyConfirmsOnce_data();
    void heldKeyConfirmsOnce();
    void mouseHeldAcrossShowing();
    void holdHintClearOfTheLabel_data();
    void holdHintClearOfTheLabel();
    void slideHeldKey_data();
    void slideHeldKey();
    void slideHiddenMidway();
    void dialogTakesAFreshPress_data();
    void dialogTakesAFreshPress();

private:
    QVariant eval(const QString &expression);
    // Sends `repeat` every 20 ms, as a held key does, until the witness of `ms` is done,
    // checking `check` after each.
    void repeatFor(int ms, const std::function<void()> &repeat, const std::function<bool()> &check);
    void pressSpaceAfresh();

    ZVRKeyRepeatFilter _repeats;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _scene;
    QQuickWindow *_window = nullptr;
    QQuickItem *_button = nullptr;
};

void ConfirmControlsTest::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    QCoreApplication::instance()->installEventFilter(&_repeats);
    _engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setUpEngine(*_engine);
}

void ConfirmControlsTest::init()
{
    QQmlComponent component(_engine.get());
    component.setData(R"(
        import QtQuick
        import QtQuick.Controls
        import QtQuick.Window
        import Zelvaro.Controls
        Window {
            width: 600; height: 300; visible: true
            property alias button: _button
            property alias slide: _slide
            property int activations: 0
            property int accepts: 0
            property var dialog: null
            property int dialogAccepts: 0
            property int dialogRejects: 0
            function openDialog() { dialog = _dialogComponent.createObject(contentItem); dialog.open() }
            // Kept open when accepted, as an editor whose values are refused is.
            Component {
                id: _dialogComponent
                ZVRSimpleMessageDialog {
                    title: "Delete?"; text: "Delete the item?"; buttons: Dialog.Ok | Dialog.Cancel
                    onAccepted: { dialogAccepts++; preventClose = true }
                    onRejected: dialogRejects++
                }
            }
            // Hidden once it has acted, as the fly view's confirmation bar is.
            ZVRDelayButton {
                id: _button; objectName: "button"; x: 20; y: 20; width: 200; text: "Confirm"; delay: 200
                onActivated: { activations++; visible = false }
            }
            SliderSwitch {
                id: _slide; x: 20; y: 120; width: 400; confirmText: "Slide to confirm"; visible: false
                onAccept: accepts++
            }
        })", QUrl(QStringLiteral("qrc:/test/ConfirmControlsScene.qml")));
    _scene.reset(component.create());
    QVERIFY2(_scene, qPrintable(component.errorString()));
    _window = qobject_cast<QQuickWindow *>(_scene.get());
    QVERIFY(QTest::qWaitForWindowExposed(_window));
    _button = QmlTestSupport::findItem(_window->contentItem(), QStringLiteral("button"));
    QVERIFY(_button);
}

void ConfirmControlsTest::cleanup()
{
    _scene.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QVariant ConfirmControlsTest::eval(const QString &expression)
{
    QQmlExpression expr(_engine->contextForObject(_scene.get()), _scene.get(), expression);
    const QVariant result = expr.evaluate();
    if (expr.hasError()) {
        qWarning().noquote() << expression << expr.error().toString();
    }
    return result;
}

void ConfirmControlsTest::repeatFor(int ms, const std::function<void()> &repeat, const std::function<bool()> &check)
{
    const std::unique_ptr<QObject> witness = QmlTestSupport::animationWitness(*_engine, ms);
    QVERIFY(witness);
    while (!witness->property("done").toBool()) {
        repeat();
        QVERIFY(check());
        QTest::qWait(20);
    }
}

// A press of its own: Qt Test stamps key events with the milliseconds since the start, and
// a press in the millisecond of the release before it would be taken for a repeat.
void ConfirmControlsTest::pressSpaceAfresh()
{
    QTest::qWait(5);
    QTest::keyPress(_window, Qt::Key_Space);
}

void ConfirmControlsTest::heldKeyConfirmsOnce_data()
{
    QTest::addColumn<QString>("held");
    QTest::newRow("repeats marked by Qt") << "marked";
    QTest::newRow("repeats as X11 sends them") << "x11";
    QTest::newRow("pressed again while hidden") << "again";
}

void ConfirmControlsTest::heldKeyConfirmsOnce()
{
    QFETCH(QString, held);
    const QPoint centre = _button->mapToScene(QPointF(_button->width() / 2, _button->height() / 2)).toPoint();
    // The keyboard reaches the button once it has been clicked.
    QTest::mouseClick(_window, Qt::LeftButton, Qt::NoModifier, centre);
    QVERIFY(_button->hasActiveFocus());

    QTest::keyPress(_window, Qt::Key_Space);
    QTRY_COMPARE(eval("activations").toInt(), 1);
    QVERIFY(!_button->isVisible());

    const auto notPressed = [this] { return !_button->property("pressed").toBool(); };
    if (held == QLatin1String("again")) {
        QTest::keyRelease(_window, Qt::Key_Space);
        pressSpaceAfresh();
        QVERIFY(notPressed());
    }
    const auto repeat = [this, held] {
        if (held == QLatin1String("marked")) {
            QTest::simulateEvent(_window, false, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
            QTest::simulateEvent(_window, true, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        } else if (held == QLatin1String("x11")) {
            QmlTestSupport::sendX11KeyRepeat(_window);
        }
    };
    // The key stays down while the button is hidden and when the next confirmation shows it.
    repeatFor(100, repeat, notPressed);
    eval("button.visible = true");
    repeatFor(3 * 200, repeat, notPressed);
    QCOMPARE(eval("activations").toInt(), 1);

    // Let go and pressed anew, the shown confirmation takes it.
    QTest::keyRelease(_window, Qt::Key_Space);
    QTest::mouseClick(_window, Qt::LeftButton, Qt::NoModifier, centre);
    pressSpaceAfresh();
    QTRY_COMPARE(eval("activations").toInt(), 2);
    QTest::keyRelease(_window, Qt::Key_Space);
}

void ConfirmControlsTest::mouseHeldAcrossShowing()
{
    const QPoint centre = _button->mapToScene(QPointF(_button->width() / 2, _button->height() / 2)).toPoint();
    const auto notPressed = [this] { return !_button->property("pressed").toBool(); };

    // Held on the button past its confirmation, and on when the next one shows it.
    QTest::mousePress(_window, Qt::LeftButton, Qt::NoModifier, centre);
    QTRY_COMPARE(eval("activations").toInt(), 1);
    eval("button.visible = true");
    repeatFor(3 * 200, [this, centre] { QTest::mouseMove(_window, centre); }, notPressed);
    QTest::mouseRelease(_window, Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(eval("activations").toInt(), 1);

    // Pressed where the button shows up before it does.
    eval("button.visible = false");
    QTest::mousePress(_window, Qt::LeftButton, Qt::NoModifier, centre);
    eval("button.visible = true");
    repeatFor(3 * 200, [this, centre] { QTest::mouseMove(_window, centre + QPoint(1, 0)); }, notPressed);
    QTest::mouseRelease(_window, Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(eval("activations").toInt(), 1);
}

void ConfirmControlsTest::holdHintClearOfTheLabel_data()
{
    QTest::addColumn<bool>("dragOff");
    QTest::newRow("click") << false;
    // Swept across like a slider and let go past its end: the press ends there, unexplained before.
    QTest::newRow("dragged off the end") << true;
}

// A press too short to confirm shows the hold hint under the label, not over it, and the
// button keeps its height.
void ConfirmControlsTest::holdHintClearOfTheLabel()
{
    QFETCH(bool, dragOff);
    const auto sceneRect = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    auto *label = _button->property("contentItem").value<QQuickItem *>();
    QVERIFY(label);
    const qreal height = _button->height();
    const QPoint centre = _button->mapToScene(QPointF(_button->width() / 2, _button->height() / 2)).toPoint();
    if (dragOff) {
        const QPoint beyond = _button->mapToScene(QPointF(_button->width() + 30, _button->height() / 2)).toPoint();
        QTest::mousePress(_window, Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseMove(_window, (centre + beyond) / 2);
        QTest::mouseMove(_window, beyond);
        QTest::mouseRelease(_window, Qt::LeftButton, Qt::NoModifier, beyond);
    } else {
        QTest::mouseClick(_window, Qt::LeftButton, Qt::NoModifier, centre);
    }
    const std::function<QQuickItem *(QQuickItem *)> hintBelow = [&hintBelow](QQuickItem *under) -> QQuickItem * {
        for (QQuickItem *child : under->childItems()) {
            if (child->property("text").toString() == QLatin1String("Hold to Confirm")) {
                return child;
            }
            if (QQuickItem *found = hintBelow(child)) {
                return found;
            }
        }
        return nullptr;
    };
    QQuickItem *hint = hintBelow(_button);
    QVERIFY(hint);
    QTRY_VERIFY(hint->isVisible());
    QCOMPARE(eval("activations").toInt(), 0);
    QTRY_COMPARE(_button->height(), height);
    // The label's text, not its box: the box fills the padding the hint sits in.
    auto *labelText = qobject_cast<QQuickItem *>(label);
    const qreal labelTextBottom = sceneRect(labelText).top() + labelText->property("topPadding").toReal()
                                  + (labelText->height() + labelText->property("contentHeight").toReal()) / 2;
    QVERIFY2(sceneRect(hint).top() >= labelTextBottom - 1,
             qPrintable(QStringLiteral("hint at %1, label text down to %2").arg(sceneRect(hint).top()).arg(labelTextBottom)));
}

void ConfirmControlsTest::slideHeldKey_data()
{
    QTest::addColumn<bool>("heldBeforeShowing");
    QTest::newRow("held on the shown switch") << false;
    QTest::newRow("held since before it showed") << true;
}

void ConfirmControlsTest::slideHeldKey()
{
    QFETCH(bool, heldBeforeShowing);
    eval("button.visible = false");
    if (heldBeforeShowing) {
        QTest::keyPress(_window, Qt::Key_Space);
        eval("slide.visible = true");
    } else {
        eval("slide.visible = true");
        QTest::keyPress(_window, Qt::Key_Space);
    }
    // The switch's slide takes 1.5 s; X11 repeats the key all along.
    const auto repeat = [this] { QmlTestSupport::sendX11KeyRepeat(_window); };
    const int expected = heldBeforeShowing ? 0 : 1;
    repeatFor(2000, repeat, [this, expected] { return eval("accepts").toInt() <= expected; });
    QCOMPARE(eval("accepts").toInt(), expected);
    QTest::keyRelease(_window, Qt::Key_Space);
}

void ConfirmControlsTest::slideHiddenMidway()
{
    eval("button.visible = false; slide.visible = true");
    QTest::keyPress(_window, Qt::Key_Space);
    eval("slide.visible = false");
    QTest::keyRelease(_window, Qt::Key_Space);
    const std::unique_ptr<QObject> witness = QmlTestSupport::animationWitness(*_engine, 2000);
    QVERIFY(witness);
    QTRY_VERIFY(witness->property("done").toBool());
    QCOMPARE(eval("accepts").toInt(), 0);

    // Shown again, it starts from the left and takes a whole hold.
    eval("slide.visible = true");
    pressSpaceAfresh();
    QTRY_COMPARE(eval("accepts").toInt(), 1);
    QTest::keyRelease(_window, Qt::Key_Space);
}

void ConfirmControlsTest::dialogTakesAFreshPress_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("held");
    for (const QString held : {QStringLiteral("marked"), QStringLiteral("x11")}) {
        QTest::addRow("Space on Ok, repeats %s", qPrintable(held)) << int(Qt::Key_Space) << held;
        QTest::addRow("Escape, repeats %s", qPrintable(held)) << int(Qt::Key_Escape) << held;
    }
}

// A dialog's Ok (which has the keyboard once clicked) and its Escape act on a fresh press only:
// a key held from an earlier press neither confirms again nor closes the dialog.
void ConfirmControlsTest::dialogTakesAFreshPress()
{
    QFETCH(int, key);
    QFETCH(QString, held);
    const auto pressed = Qt::Key(key);
    const bool space = pressed == Qt::Key_Space;
    const QString text = space ? QStringLiteral(" ") : QString();

    eval("button.visible = false; openDialog()");
    QQuickItem *ok = nullptr;
    QTRY_VERIFY((ok = QmlTestSupport::findInWindow(_window, QStringLiteral("popupDialog_acceptButton"), true)));
    if (space) {
        QVERIFY(QmlTestSupport::clickCentre(ok));
        QTRY_COMPARE(eval("dialogAccepts").toInt(), 1);
        QVERIFY(ok->hasActiveFocus());
    }

    for (int i = 0; i < 5; ++i) {
        if (held == QLatin1String("marked")) {
            QTest::simulateEvent(_window, true, pressed, Qt::NoModifier, text, true);
            QTest::simulateEvent(_window, false, pressed, Qt::NoModifier, text, true);
        } else {
            QmlTestSupport::sendX11KeyRepeat(_window, pressed, text);
        }
        QTest::qWait(20);
    }
    QTest::keyRelease(_window, pressed);
    QCOMPARE(eval("dialogAccepts").toInt(), space ? 1 : 0);
    QCOMPARE(eval("dialogRejects").toInt(), 0);
    QVERIFY(eval("dialog.opened").toBool());

    // Pressed anew, the key acts once.
    QTest::qWait(5);
    QTest::keyClick(_window, pressed);
    if (space) {
        QTRY_COMPARE(eval("dialogAccepts").toInt(), 2);
        QVERIFY(eval("dialog.opened").toBool());
    } else {
        QTRY_COMPARE(eval("dialogRejects").toInt(), 1);
        QTRY_VERIFY(!eval("dialog").value<QObject *>() || !eval("dialog.opened").toBool());
    }
    QCOMPARE(eval("dialogRejects").toInt(), space ? 0 : 1);
}

QTEST_MAIN(ConfirmControlsTest)
#include "ConfirmControlsTest.moc"
