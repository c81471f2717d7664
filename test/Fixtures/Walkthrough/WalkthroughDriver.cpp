#include "WalkthroughDriver.h"

#include "../QuickLayoutWait.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMutex>
#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QWheelEvent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <utility>

namespace {

QMutex s_walkthroughMutex;
QStringList s_walkthroughWarnings;
QtMessageHandler s_walkthroughPrevious = nullptr;
bool s_walkthroughInstalled = false;

// What QML raises: the engine's errors carry the file's URL (or "<Unknown File>" without one),
// console.warn comes under "qml" or "js", the engine's own categories under "qt.qml".
bool fromQml(const QMessageLogContext &context, const QString &message)
{
    const QLatin1String category(context.category ? context.category : "");
    return category == QLatin1String("qml") || category == QLatin1String("js") || category.startsWith(QLatin1String("qt.qml"))
           || message.contains(QLatin1String(".qml")) || message.contains(QLatin1String(".js:"))
           || message.startsWith(QLatin1String("<Unknown File>")) || message.contains(QLatin1String("qrc:/"));
}

// Warnings, criticals and fatals count; debug and info (which sorts after fatal) do not.
void walkthroughHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool counts = type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg;
    if (counts && fromQml(context, message)) {
        QMutexLocker lock(&s_walkthroughMutex);
        s_walkthroughWarnings.append(message);
    }
    if (s_walkthroughPrevious) {
        s_walkthroughPrevious(type, context, message);
    }
}

void collectVisible(QQuickItem *item, const QString &name, QList<QQuickItem *> &found)
{
    if (!item || !item->isVisible()) {
        return;
    }
    if (item->objectName() == name && item->width() > 0 && item->height() > 0) {
        found.append(item);
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        collectVisible(child, name, found);
    }
}

// Visits the visible text items (Text, Label and the texts inside controls) below item.
template<typename Visit>
void forEachVisibleText(QQuickItem *item, const Visit &visit)
{
    if (!item || !item->isVisible() || item->opacity() <= 0) {
        return;
    }
    if (item->inherits("QQuickText") && !item->property("text").toString().trimmed().isEmpty()) {
        visit(item);
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        forEachVisibleText(child, visit);
    }
}

} // namespace

WalkthroughDriver::WalkthroughDriver() = default;

WalkthroughDriver::~WalkthroughDriver()
{
    releaseWarnings();
}

void WalkthroughDriver::captureWarnings()
{
    const QtMessageHandler current = qInstallMessageHandler(walkthroughHandler);
    // Installed again over itself, the handler keeps what it forwards to.
    if (current != walkthroughHandler) {
        s_walkthroughPrevious = current;
    }
    s_walkthroughInstalled = true;
}

void WalkthroughDriver::releaseWarnings()
{
    if (!s_walkthroughInstalled) {
        return;
    }
    s_walkthroughInstalled = false;
    const QtMessageHandler current = qInstallMessageHandler(s_walkthroughPrevious);
    // Someone installed a handler of their own over this one (the test run ended and put its
    // predecessor back): theirs stays.
    if (current != walkthroughHandler) {
        qInstallMessageHandler(current);
    }
    s_walkthroughPrevious = nullptr;
}

bool WalkthroughDriver::useOffscreenScreen(const QString &dir, int width, int height)
{
    QFile file(QDir(dir).filePath(QStringLiteral("walkthrough-screen.json")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    const QByteArray config = QStringLiteral(R"({"screens": [{"name": "walkthrough", "x": 0, "y": 0, "width": %1, )"
                                             R"("height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                                  .arg(width)
                                  .arg(height)
                                  .toUtf8();
    if (file.write(config) != config.size()) {
        return false;
    }
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(file.fileName()));
    return true;
}

QList<QQuickItem *> WalkthroughDriver::visibleItems(const QString &objectName) const
{
    QList<QQuickItem *> found;
    if (!_window) {
        return found;
    }
    // From the top of the item tree: popups and dialogs live in the overlay beside the content.
    QQuickItem *top = _window->contentItem();
    while (top && top->parentItem()) {
        top = top->parentItem();
    }
    collectVisible(top, objectName, found);
    return found;
}

QStringList WalkthroughDriver::visibleNames(const QString &prefix) const
{
    QStringList names;
    if (!_window) {
        return names;
    }
    QQuickItem *top = _window->contentItem();
    while (top && top->parentItem()) {
        top = top->parentItem();
    }
    QList<QQuickItem *> pending{top};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (!item || !item->isVisible()) {
            continue;
        }
        const QString name = item->objectName();
        if (name.startsWith(prefix) && item->width() > 0 && item->height() > 0 && !names.contains(name)) {
            names.append(name);
        }
        // Children first, so the names come in the tree's order.
        const QList<QQuickItem *> children = item->childItems();
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            pending.prepend(*it);
        }
    }
    return names;
}

QQuickItem *WalkthroughDriver::visibleItem(const QString &objectName) const
{
    const QList<QQuickItem *> items = visibleItems(objectName);
    return items.isEmpty() ? nullptr : items.constFirst();
}

QQuickItem *WalkthroughDriver::visibleButtonBelow(QQuickItem *under, const QString &text)
{
    QList<QQuickItem *> pending{under};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (!item || !item->isVisible()) {
            continue;
        }
        if (item->inherits("QQuickAbstractButton") && item->property("text").toString() == text && item->width() > 0
            && item->height() > 0) {
            return item;
        }
        const QList<QQuickItem *> children = item->childItems();
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            pending.prepend(*it);
        }
    }
    return nullptr;
}

QQuickItem *WalkthroughDriver::waitForItem(const QString &objectName, int timeoutMs) const
{
    QQuickItem *item = nullptr;
    (void)QTest::qWaitFor([&] { return (item = visibleItem(objectName)) != nullptr; }, timeoutMs);
    return item;
}

QList<QQuickItem *> WalkthroughDriver::visibleItemsBelow(QQuickItem *under, const QString &objectName)
{
    QList<QQuickItem *> found;
    collectVisible(under, objectName, found);
    return found;
}

QStringList WalkthroughDriver::cutOffTexts(QQuickItem *under)
{
    QStringList found;
    forEachVisibleText(under, [&](QQuickItem *text) {
        // Eliding at the start or in the middle is chosen for paths and addresses, whose ends matter.
        const int elide = text->property("elide").toInt();
        if (elide == Qt::ElideLeft || elide == Qt::ElideMiddle) {
            return;
        }
        const qreal needed = text->property("contentWidth").toReal();
        const bool wraps = text->property("wrapMode").toInt() != 0;
        // A text with no room at all is a collapsed layout cell, not a cut text.
        const bool tooWide = !wraps && text->width() > 0 && needed > text->width() + 1;
        if (text->property("truncated").toBool() || tooWide) {
            found.append(QStringLiteral("%1 (%2 > %3)")
                             .arg(text->property("text").toString())
                             .arg(qRound(needed))
                             .arg(qRound(text->width())));
        }
    });
    return found;
}

QStringList WalkthroughDriver::visibleTexts(QQuickItem *under)
{
    QStringList found;
    forEachVisibleText(under, [&](QQuickItem *text) { found.append(text->property("text").toString()); });
    return found;
}

bool WalkthroughDriver::click(const QString &objectName, int timeoutMs)
{
    // A view that rebuilds its rows replaces the item while the window settles: then the
    // one of that name now shown is taken.
    for (int attempt = 0; attempt < 5; ++attempt) {
        QPointer<QQuickItem> item = waitForItem(objectName, timeoutMs);
        if (!item) {
            qWarning().noquote() << "walkthrough: nothing visible named" << objectName;
            return false;
        }
        if (clickItem(item)) {
            return true;
        }
        if (item) {
            return false;
        }
    }
    return false;
}

bool WalkthroughDriver::scrollIntoView(const QString &objectName, int timeoutMs)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        QPointer<QQuickItem> item = waitForItem(objectName, timeoutMs);
        if (!item) {
            return false;
        }
        if (scrollIntoView(item)) {
            return true;
        }
        if (item) {
            return false;
        }
    }
    return false;
}

bool WalkthroughDriver::clickItem(QQuickItem *item, QPointF pointInItem)
{
    const QPointer<QQuickItem> guard(item);
    const bool centre = pointInItem.x() < 0;
    const auto target = [&] { return item->mapToScene(centre ? QPointF(item->width() / 2, item->height() / 2) : pointInItem); };
    // A page still sliding or growing into place moves its controls from frame to frame, and a
    // control the state behind it has not yet enabled ignores a press: the click goes where
    // the item stands still over two frames, once it is enabled (as a person would wait).
    QPointF at;
    for (int frame = 0; frame < 120; ++frame) {
        QuickLayoutWait::untilPolished(_window);
        if (!guard) {
            qWarning().noquote() << "walkthrough: the item to click was destroyed while the window settled";
            return false;
        }
        const QPointF now = target();
        if (frame > 0 && now == at && item->isEnabled()) {
            break;
        }
        at = now;
    }
    clickScene(at);
    return true;
}

void WalkthroughDriver::clickScene(QPointF scenePosition)
{
    const QPoint point = scenePosition.toPoint();
    QTest::mouseMove(_window, point);
    QTest::mousePress(_window, Qt::LeftButton, Qt::NoModifier, point);
    // A frame with the control pressed, then one with what the click changed laid out.
    QuickLayoutWait::untilPolished(_window);
    QTest::mouseRelease(_window, Qt::LeftButton, Qt::NoModifier, point);
    QuickLayoutWait::untilPolished(_window);
}

bool WalkthroughDriver::scrollIntoView(QQuickItem *item)
{
    const QPointer<QQuickItem> guard(item);
    QQuickItem *parent = item ? item->parentItem() : nullptr;
    while (parent && !parent->inherits("QQuickFlickable")) {
        parent = parent->parentItem();
    }
    // A view that rebuilds its rows may delete either while the window settles.
    const QPointer<QQuickItem> flickable(parent);
    const bool inFlickable = parent != nullptr;
    if (!item || !_window) {
        return false;
    }
    for (int turn = 0; turn < 60 && guard; ++turn) {
        QuickLayoutWait::untilPolished(_window);
        if (!guard || (inFlickable && !flickable)) {
            qWarning().noquote() << "walkthrough: the item to scroll to was destroyed while the window settled";
            return false;
        }
        QRectF sight(0, 0, _window->width(), _window->height());
        if (flickable) {
            sight &= flickable->mapRectToScene(QRectF(0, 0, flickable->width(), flickable->height()));
        }
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        if (sight.contains(centre)) {
            return true;
        }
        if (!flickable) {
            return false;
        }
        // A notch down (negative) moves the content up, bringing what is below into sight.
        const int notch = centre.y() > sight.bottom() ? -120 : 120;
        const QPointF at = sight.center();
        QWheelEvent wheel(at, _window->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(_window, &wheel);
        (void)QTest::qWaitFor([&] { return !flickable || !flickable->property("moving").toBool(); }, 2000);
    }
    return false;
}

void WalkthroughDriver::drag(QPointF from, QPointF to, int steps)
{
    QTest::mousePress(_window, Qt::LeftButton, Qt::NoModifier, from.toPoint());
    // One move a frame, as a hand drags.
    for (int i = 1; i <= steps; ++i) {
        QuickLayoutWait::untilPolished(_window);
        QTest::mouseMove(_window, (from + (to - from) * i / steps).toPoint());
    }
    QuickLayoutWait::untilPolished(_window);
    QTest::mouseRelease(_window, Qt::LeftButton, Qt::NoModifier, to.toPoint());
    QuickLayoutWait::untilPolished(_window);
}

void WalkthroughDriver::pressAndHold(QQuickItem *item, int holdMs)
{
    QuickLayoutWait::untilPolished(_window);
    const QPoint point = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseMove(_window, point);
    QTest::mousePress(_window, Qt::LeftButton, Qt::NoModifier, point);
    QTest::qWait(holdMs); // the hold is the gesture
    QTest::mouseRelease(_window, Qt::LeftButton, Qt::NoModifier, point);
    QuickLayoutWait::untilPolished(_window);
}

void WalkthroughDriver::typeText(const QString &text)
{
    for (const QChar ch : text) {
        QTest::keyClick(_window, ch.toLatin1());
    }
}

void WalkthroughDriver::pressKey(Qt::Key key)
{
    QTest::keyClick(_window, key);
    QuickLayoutWait::untilPolished(_window);
}

void WalkthroughDriver::replaceText(QQuickItem *field, const QString &text)
{
    // Keys go where the focus is: a click that landed while the field still moved (a row
    // opening above it) is made again once the window has settled.
    for (int attempt = 0; attempt < 3; ++attempt) {
        clickItem(field);
        if (QTest::qWaitFor([field] { return field->hasActiveFocus(); }, 1000)) {
            break;
        }
        QuickLayoutWait::untilPolished(_window);
    }
    QTest::keyClick(_window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(_window, Qt::Key_Delete);
    typeText(text);
    QTest::keyClick(_window, Qt::Key_Return);
    QuickLayoutWait::untilPolished(_window);
}

void WalkthroughDriver::screenshot(const QString &step)
{
    ++_screenshots;
    const QString dir = qEnvironmentVariable("ZVR_SCREENSHOT_DIR");
    if (dir.isEmpty() || !_window) {
        return;
    }
    QDir().mkpath(dir);
    const QString name = QStringLiteral("%1-%2.png").arg(_screenshots, 2, 10, QLatin1Char('0')).arg(step);
    _window->grabWindow().save(QDir(dir).filePath(name));
}

QStringList WalkthroughDriver::takeQmlWarnings()
{
    QMutexLocker lock(&s_walkthroughMutex);
    return std::exchange(s_walkthroughWarnings, {});
}
