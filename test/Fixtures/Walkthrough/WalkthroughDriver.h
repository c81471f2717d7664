#pragma once

#include "../TestWait.h"

#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class QQuickItem;
class QQuickWindow;

// Drives a QML window the way a person does: finds what is visible by its objectName,
// presses and releases the mouse on it, types keys. Reading state to check it is fine;
// doing what a click should do through QML or C++ is not. With ZVR_SCREENSHOT_DIR set every
// step leaves a picture there. Every QML warning is collected while captureWarnings() holds.
class WalkthroughDriver
{
public:
    WalkthroughDriver();
    ~WalkthroughDriver();

    // Before the application object exists: the offscreen platform with one screen of this
    // size at 96 dots per inch (it renders as a window system does, and needs none). The
    // configuration is written under `dir`; false when it cannot be.
    static bool useOffscreenScreen(const QString &dir, int width, int height);

    // Collects QML warnings from now on, until releaseWarnings() or the driver's end. Call it
    // first thing in initTestCase: the test run installs a message handler of its own when it
    // starts, which passes nothing on, and removes it when it ends (call it again after that).
    static void captureWarnings();
    static void releaseWarnings();

    void setWindow(QQuickWindow *window) { _window = window; }
    QQuickWindow *window() const { return _window; }

    // The visible items of that name inside the window (popups included), in tree order.
    QList<QQuickItem *> visibleItems(const QString &objectName) const;
    QQuickItem *visibleItem(const QString &objectName) const;
    // The names of the visible items whose name starts with `prefix`, each once, in tree order.
    QStringList visibleNames(const QString &prefix) const;
    // The first visible button below `under` that says `text`: for the dialogs Qt draws itself,
    // whose buttons carry no name. Null when there is none.
    static QQuickItem *visibleButtonBelow(QQuickItem *under, const QString &text);
    // The first visible item of that name once there is one; null after the timeout. Without
    // one, it waits until the item comes (TestWait.h's guard names a wait that never ends).
    QQuickItem *waitForItem(const QString &objectName, int timeoutMs = TestWait::kHangGuardMs) const;
    // The visible items of that name below `under`.
    static QList<QQuickItem *> visibleItemsBelow(QQuickItem *under, const QString &objectName);
    // The first item of that name below `under`, shown or not (a hidden row, a dialog not open).
    static QQuickItem *itemBelow(QQuickItem *under, const QString &objectName);

    // The visible texts below `under` a person cannot read whole: elided (but in the middle, as
    // paths are), wider or taller than their item, a field showing part of its value, clipped
    // by an ancestor (not scrolled out of a view: that is scrolled away), drawn outside the
    // window or under a control drawn over them. Each as "item "text": why".
    static QStringList cutOffTexts(QQuickItem *under);
    // The same for the whole window, popups included, each after the page's name.
    QStringList cutOffInWindow(const QString &page) const;
    // The same once a page that showed some has settled (moving parts in place, animations ended).
    QStringList cutOffOnceSettled(const QString &page) const;
    // The visible controls below `under` that reach past the frame of the settings group
    // they sit in, each as "item: how far"; a control a list inside the group scrolls is left out.
    static QStringList outsideTheirGroups(QQuickItem *under);
    // The visible, non-empty texts below `under`.
    static QStringList visibleTexts(QQuickItem *under);

    // Press and release on the item's centre, once it is visible; false when it never is.
    bool click(const QString &objectName, int timeoutMs = TestWait::kHangGuardMs);
    // Press and release at a point of the item (its centre by default).
    // False when the item went away while the window settled (a view that rebuilt its rows).
    bool clickItem(QQuickItem *item, QPointF pointInItem = QPointF(-1, -1));
    void clickScene(QPointF scenePosition);
    // Turns the mouse wheel over the flickable around the item until the item's centre is in
    // sight in the flickable and the window; false when it never comes (or there is no item).
    bool scrollIntoView(QQuickItem *item);
    // The same for the visible item of that name, looked up again when a view rebuilt its rows.
    bool scrollIntoView(const QString &objectName, int timeoutMs = TestWait::kHangGuardMs);
    // Press at `from`, move in steps, release at `to` (scene positions), as a finger on a slider.
    void drag(QPointF from, QPointF to, int steps = 10);
    // Press on the item's centre, hold, release; a delay button is held until it is full.
    void pressAndHold(QQuickItem *item, int holdMs);
    void typeText(const QString &text);
    // One key, to whatever has the focus.
    void pressKey(Qt::Key key);
    // Replaces a text field's text as a person does: a click into it, select all, the new
    // text, Enter. False, with nothing typed, when the field went away under the click.
    bool replaceText(QQuickItem *field, const QString &text);

    // The window as a person sees it, saved as "NN-step.png" when ZVR_SCREENSHOT_DIR is set.
    void screenshot(const QString &step);
    // Pictures go into this folder of ZVR_SCREENSHOT_DIR, so runs side by side keep apart.
    void setScreenshotFolder(const QString &folder) { _screenshotFolder = folder; }
    int screenshotCount() const { return _screenshots; }

    // Clicks each entry in turn, waits until `shown(entry)` says its page is up and drawn, and
    // returns under the entry's name the QML warnings each page raised, its texts cut off, and
    // the entries whose page never came.
    QStringList visitEach(const QStringList &entries, const std::function<bool(const QString &)> &shown);
    // Every page the vehicle configuration offers the active vehicle, with its sections and
    // fixed entries, through visitEach.
    QStringList visitConfigurationPages();
    // The pages of the fly view's toolbar indicators, expanded where they offer more, and the
    // tool strip's panel of further actions, through visitEach.
    QStringList visitFlyViewPages();

    // The QML warnings since the last call.
    QStringList takeQmlWarnings();

    // After a failed step: keeps a picture of it, closes what it left open (menus, drop-downs,
    // dialogs: Escape first, as a person would, then whatever does not close on Escape) and
    // brings the fly view back through the view menu, where every step starts. One failure
    // then names one step, and the steps after it still run. Its QML warnings stay to be taken.
    void leaveStep();

private:
    QPointer<QQuickWindow> _window;
    int _screenshots = 0;
    QString _screenshotFolder;
};
