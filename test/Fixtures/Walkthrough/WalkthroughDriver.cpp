#include "WalkthroughDriver.h"

#include "../QuickLayoutWait.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QRegion>
#include <QtGui/QWheelEvent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <iterator>
#include <memory>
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


// Visits the visible text fields (TextField, TextInput, a SpinBox's and an editable ComboBox's text) below item.
template<typename Visit>
void forEachVisibleField(QQuickItem *item, const Visit &visit)
{
    if (!item || !item->isVisible() || item->opacity() <= 0) {
        return;
    }
    if (item->inherits("QQuickTextInput") && !item->property("text").toString().isEmpty()) {
        visit(item);
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        forEachVisibleField(child, visit);
    }
}

// Visits the visible controls a person works: buttons, switches, fields, drop-downs, sliders.
template<typename Visit>
void forEachVisibleControl(QQuickItem *item, const Visit &visit)
{
    if (!item || !item->isVisible() || item->opacity() <= 0) {
        return;
    }
    for (const char *kind : {"QQuickAbstractButton", "QQuickComboBox", "QQuickSpinBox", "QQuickSlider", "QQuickTextInput"}) {
        if (item->inherits(kind) && item->width() > 0 && item->height() > 0) {
            visit(item);
            break;
        }
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        forEachVisibleControl(child, visit);
    }
}

// Whether the item paints every pixel of its drawn part in an opaque colour: a filled
// rectangle, a loaded image, a shape with a filled path.
bool drawsOpaque(const QQuickItem *item)
{
    if (item->inherits("QQuickRectangle")) {
        return item->property("color").value<QColor>().alpha() == 255;
    }
    if (item->inherits("QQuickImage")) {
        return item->property("status").toInt() == 1; // Image.Ready
    }
    if (item->inherits("QQuickShape")) {
        const QObjectList parts = item->children();
        return std::any_of(parts.cbegin(), parts.cend(), [](const QObject *part) {
            return part->inherits("QQuickShapePath") && part->property("fillColor").value<QColor>().alpha() == 255;
        });
    }
    return false;
}

// Visits the visible, wholly opaque items that may be drawn over a text.
template<typename Visit>
void forEachOpaqueItem(QQuickItem *item, const Visit &visit)
{
    if (!item || !item->isVisible() || item->opacity() < 1) {
        return;
    }
    if (item->width() > 0 && item->height() > 0 && drawsOpaque(item)) {
        visit(item);
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        forEachOpaqueItem(child, visit);
    }
}

// Where a Text draws its lines inside itself: within its paddings, as it is aligned.
QRectF paintedRect(const QQuickItem *text)
{
    const auto real = [text](const char *name) { return text->property(name).toReal(); };
    const qreal left = real("leftPadding");
    const qreal top = real("topPadding");
    const qreal availableWidth = text->width() - left - real("rightPadding");
    const qreal availableHeight = text->height() - top - real("bottomPadding");
    const qreal width = real("contentWidth");
    const qreal height = real("contentHeight");
    const int horizontal = text->property("effectiveHorizontalAlignment").toInt();
    const int vertical = text->property("verticalAlignment").toInt();
    qreal x = left;
    if (horizontal & Qt::AlignRight) {
        x += availableWidth - width;
    } else if (horizontal & Qt::AlignHCenter) {
        x += (availableWidth - width) / 2;
    }
    qreal y = top;
    if (vertical & Qt::AlignBottom) {
        y += availableHeight - height;
    } else if (vertical & Qt::AlignVCenter) {
        y += (availableHeight - height) / 2;
    }
    return QRectF(x, y, width, height);
}

// Where an opaque item draws, in the scene: an image fitted into its box only over its picture.
QRectF drawnRectOf(const QQuickItem *item)
{
    QRectF local(0, 0, item->width(), item->height());
    if (item->inherits("QQuickImage")) {
        const qreal width = qMin(item->property("paintedWidth").toReal(), item->width());
        const qreal height = qMin(item->property("paintedHeight").toReal(), item->height());
        const int horizontal = item->property("horizontalAlignment").toInt();
        const int vertical = item->property("verticalAlignment").toInt();
        const qreal x = horizontal & Qt::AlignLeft ? 0 : horizontal & Qt::AlignRight ? item->width() - width : (item->width() - width) / 2;
        const qreal y = vertical & Qt::AlignTop ? 0 : vertical & Qt::AlignBottom ? item->height() - height : (item->height() - height) / 2;
        local = QRectF(x, y, width, height);
    }
    return item->mapRectToScene(local);
}

// Whether an image has opaque pixels over the scene area: a picture with see-through parts
// (a cross hair's lines over a dial) covers a text only where it draws. Pictures it cannot read
// count as opaque.
bool imageDrawsOver(const QQuickItem *image, const QRectF &area, QHash<QString, QImage> &pictures)
{
    // A url property keeps what the page wrote; the image loads it against the page's own url.
    const QQmlContext *context = qmlContext(image);
    const QUrl written = image->property("source").toUrl();
    const QUrl url = context ? context->resolvedUrl(written) : written;
    const QString path = url.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + url.path()
                         : url.isLocalFile()                  ? url.toLocalFile()
                                                              : QString();
    const QRectF local = image->mapRectFromScene(drawnRectOf(image));
    if (path.isEmpty() || local.width() < 1 || local.height() < 1) {
        return true;
    }
    const QSize size(qRound(local.width()), qRound(local.height()));
    const QString key = path + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
    auto found = pictures.find(key);
    if (found == pictures.end()) {
        QImageReader reader(path);
        reader.setScaledSize(size);
        found = pictures.insert(key, reader.read());
    }
    const QImage &picture = *found;
    if (picture.isNull() || !picture.hasAlphaChannel()) {
        return true;
    }
    const qreal step = qMax(1.0, qMax(area.width(), area.height()) / 32);
    for (qreal y = area.top() + step / 2; y < area.bottom(); y += step) {
        for (qreal x = area.left() + step / 2; x < area.right(); x += step) {
            const QPointF at = image->mapFromScene(QPointF(x, y)) - local.topLeft();
            const QPoint pixel(int(at.x() * picture.width() / local.width()), int(at.y() * picture.height() / local.height()));
            if (picture.valid(pixel) && qAlpha(picture.pixel(pixel)) >= 128) {
                return true;
            }
        }
    }
    return false;
}

qreal effectiveOpacity(const QQuickItem *item)
{
    qreal opacity = 1;
    for (; item; item = item->parentItem()) {
        opacity *= item->opacity();
    }
    return opacity;
}

QString sizeText(const QRectF &rect)
{
    return QStringLiteral("%1x%2").arg(qRound(rect.width())).arg(qRound(rect.height()));
}

// The item by the nearest name up its tree and the file that declares it.
QString describeItem(const QQuickItem *item)
{
    QString name;
    for (const QQuickItem *named = item; named && name.isEmpty(); named = named->parentItem()) {
        if (!named->objectName().isEmpty()) {
            name = named == item ? named->objectName() : QStringLiteral("in ") + named->objectName();
        }
    }
    const QQmlContext *context = qmlContext(item);
    const QString file = context ? context->baseUrl().fileName() : QString();
    QString kind = QString::fromLatin1(item->metaObject()->className());
    kind = kind.left(kind.indexOf(QLatin1Char('_')));
    return QStringLiteral("%1 (%2%3)").arg(kind, file, name.isEmpty() ? QString() : QStringLiteral(", ") + name);
}

// A popup's items lie over the window's content; each popup is a layer of its own.
const QQuickItem *layerOf(const QQuickItem *item)
{
    const QQuickItem *layer = item;
    for (; item; item = item->parentItem()) {
        if (item->inherits("QQuickPopupItem")) {
            return item;
        }
        layer = item;
    }
    return layer;
}

// Whether the flickable can bring the whole of `drawn` (the text's scene rectangle) into its
// viewport: the text lies within its content and is no larger than the viewport.
bool scrollsIntoView(QQuickItem *flickable, QQuickItem *text, const QRectF &drawn)
{
    QQuickItem *content = flickable->property("contentItem").value<QQuickItem *>();
    if (!content || !content->isAncestorOf(text)) {
        return false;
    }
    const QRectF inContent = content->mapRectFromScene(drawn);
    const qreal originX = flickable->property("originX").toReal();
    const qreal originY = flickable->property("originY").toReal();
    const QRectF extent(originX, originY, qMax(flickable->property("contentWidth").toReal(), flickable->width()),
                        qMax(flickable->property("contentHeight").toReal(), flickable->height()));
    return extent.adjusted(-1, -1, 1, 1).contains(inContent) && inContent.width() <= flickable->width() + 1
           && inContent.height() <= flickable->height() + 1;
}

// Text in content the user moves (a map, a scrolled list) passes under the controls fixed over it.
bool movesUnder(const QQuickItem *text, const QQuickItem *control)
{
    for (const QQuickItem *ancestor = text->parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        const bool moves = ancestor->inherits("QQuickFlickable") || ancestor->inherits("ZVRMap");
        if (moves && !ancestor->isAncestorOf(control)) {
            return true;
        }
    }
    return false;
}

// What a control draws: its background, indicator and content, not the empty rest of its box.
QRectF drawnPartOf(QQuickItem *control)
{
    QRectF drawn;
    for (const char *part : {"background", "indicator", "contentItem", "handle"}) {
        auto *item = control->property(part).value<QQuickItem *>();
        if (!item || !item->isVisible() || item->opacity() <= 0 || item->width() <= 0 || item->height() <= 0) {
            continue;
        }
        const QRectF local = item->inherits("QQuickText") ? paintedRect(item) : QRectF(0, 0, item->width(), item->height());
        drawn |= item->mapRectToScene(local);
    }
    if (drawn.isNull() || control->inherits("QQuickTextInput")) {
        drawn |= control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
    }
    return drawn;
}

// What of a control is drawn: its drawn part inside every ancestor that clips it, as a list
// scrolled under a title shows none of its buttons over the title.
QRectF shownPartOf(QQuickItem *control)
{
    QRectF shown = drawnPartOf(control);
    for (QQuickItem *ancestor = control->parentItem(); ancestor && !shown.isEmpty(); ancestor = ancestor->parentItem()) {
        if (ancestor->clip() || ancestor->inherits("QQuickFlickable")) {
            shown &= ancestor->mapRectToScene(QRectF(0, 0, ancestor->width(), ancestor->height()));
        }
    }
    return shown;
}

// Whether a is painted after b: children after their parent, siblings by z, then in order.
bool paintsAfter(const QQuickItem *a, const QQuickItem *b)
{
    QList<const QQuickItem *> pathA;
    QList<const QQuickItem *> pathB;
    for (const QQuickItem *item = a; item; item = item->parentItem()) {
        pathA.prepend(item);
    }
    for (const QQuickItem *item = b; item; item = item->parentItem()) {
        pathB.prepend(item);
    }
    qsizetype common = 0;
    while (common < pathA.size() && common < pathB.size() && pathA.at(common) == pathB.at(common)) {
        ++common;
    }
    if (common == pathA.size() || common == pathB.size()) {
        // One holds the other: a child is painted after its parent, unless a negative z stacks
        // it below (a control's background).
        if (common == pathB.size()) {
            return common < pathA.size() && pathA.at(common)->z() >= 0;
        }
        return pathB.at(common)->z() < 0;
    }
    const QQuickItem *branchA = pathA.at(common);
    const QQuickItem *branchB = pathB.at(common);
    if (branchA->z() != branchB->z()) {
        return branchA->z() > branchB->z();
    }
    const QList<QQuickItem *> siblings = pathA.at(common - 1)->childItems();
    return siblings.indexOf(const_cast<QQuickItem *>(branchA)) > siblings.indexOf(const_cast<QQuickItem *>(branchB));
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

QQuickItem *WalkthroughDriver::itemBelow(QQuickItem *under, const QString &objectName)
{
    if (!under) {
        return nullptr;
    }
    if (under->objectName() == objectName) {
        return under;
    }
    const QList<QQuickItem *> children = under->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = itemBelow(child, objectName)) {
            return found;
        }
    }
    return nullptr;
}

QStringList WalkthroughDriver::cutOffTexts(QQuickItem *under)
{
    QStringList found;
    if (!under || !under->window()) {
        return found;
    }
    const QRectF windowRect(QPointF(0, 0), under->window()->size());
    QQuickItem *root = under;
    while (root->parentItem()) {
        root = root->parentItem();
    }
    QList<QQuickItem *> controls;
    forEachVisibleControl(root, [&](QQuickItem *control) { controls.append(control); });
    QList<QQuickItem *> opaque;
    forEachOpaqueItem(root, [&](QQuickItem *item) { opaque.append(item); });
    QHash<QString, QImage> pictures;
    QList<QQuickItem *> covers;
    std::copy_if(opaque.cbegin(), opaque.cend(), std::back_inserter(covers),
                 [](const QQuickItem *item) { return item->inherits("QQuickRectangle"); });

    const auto report = [&](QQuickItem *text, const QString &why) {
        found.append(QStringLiteral("%1 \"%2\": %3").arg(describeItem(text), text->property("text").toString(), why));
    };
    const auto check = [&](QQuickItem *text) {
        if (effectiveOpacity(text) <= 0) {
            return;
        }
        const bool field = text->inherits("QQuickTextInput");
        const QRectF own = field ? text->boundingRect() : paintedRect(text);
        const qreal needed = field ? own.width() : text->property("contentWidth").toReal();
        const qreal neededHeight = text->property("contentHeight").toReal();
        // A text with no room at all is a collapsed layout cell, not a cut text.
        const bool collapsed = text->width() <= 0 || text->height() <= 0;
        if (field) {
            // A field scrolls a value longer than itself: its start (the leading digits) goes out of sight.
            const qreal room = text->width() - text->property("leftPadding").toReal() - text->property("rightPadding").toReal();
            if (!collapsed && needed > room + 1) {
                report(text, QStringLiteral("the field shows part of its value (%1 > %2)").arg(qRound(needed)).arg(qRound(room)));
                return;
            }
        } else {
            const int elide = text->property("elide").toInt();
            const bool truncated = text->property("truncated").toBool();
            // Eliding in the middle is chosen for paths and addresses, whose both ends matter.
            if (truncated && elide == Qt::ElideMiddle) {
                return;
            }
            if (truncated && !collapsed) {
                report(text, QStringLiteral("elided (%1 > %2)").arg(qRound(needed)).arg(qRound(text->width())));
                return;
            }
            const qreal room = text->width() - text->property("leftPadding").toReal() - text->property("rightPadding").toReal();
            if (!collapsed && needed > room + 1) {
                report(text, QStringLiteral("wider than its item (%1 > %2)").arg(qRound(needed)).arg(qRound(room)));
                return;
            }
            if (!collapsed && text->clip() && neededHeight > text->height() + 1) {
                report(text, QStringLiteral("cut after its last line (%1 > %2)").arg(qRound(neededHeight)).arg(qRound(text->height())));
                return;
            }
        }
        if (collapsed) {
            return;
        }
        // What of the text is drawn, in the scene: an ancestor that clips, or a Flickable's
        // viewport, shows only what lies inside it.
        const QRectF drawn = text->mapRectToScene(field ? QRectF(0, 0, text->width(), text->height()) : own);
        QRectF shown = drawn;
        bool scrolled = false;
        for (QQuickItem *ancestor = text->parentItem(); ancestor; ancestor = ancestor->parentItem()) {
            const bool flickable = ancestor->inherits("QQuickFlickable");
            if (!flickable && !ancestor->clip()) {
                continue;
            }
            const QRectF bounds = ancestor->mapRectToScene(QRectF(0, 0, ancestor->width(), ancestor->height()));
            if (bounds.contains(shown)) {
                continue;
            }
            if (flickable && scrollsIntoView(ancestor, text, drawn)) {
                // Partly or wholly scrolled away: the user brings it into view.
                scrolled = true;
                shown &= bounds;
                continue;
            }
            if (!bounds.intersects(shown)) {
                // Nothing of it is drawn (a section folded to nothing): nothing reads wrong.
                return;
            }
            report(text, QStringLiteral("clipped by %1 (%2 of %3 shown)")
                             .arg(describeItem(ancestor), sizeText(shown & bounds), sizeText(drawn)));
            return;
        }
        if (shown.isEmpty()) {
            return;
        }
        // A page drawn whole over it (a view over the fly view) hides it: nothing of it reads wrong.
        for (QQuickItem *cover : std::as_const(covers)) {
            if (!cover->isAncestorOf(text) && cover->mapRectToScene(QRectF(0, 0, cover->width(), cover->height())).contains(shown)
                && paintsAfter(cover, text)) {
                return;
            }
        }
        if (shown.left() < -1 || shown.top() < -1 || shown.right() > windowRect.right() + 1
            || shown.bottom() > windowRect.bottom() + 1) {
            report(text, QStringLiteral("drawn outside the window at %1,%2 %3").arg(qRound(shown.x())).arg(qRound(shown.y())).arg(sizeText(shown)));
            return;
        }
        // The control it labels draws its indicator (a drop-down's arrow) over its own text.
        for (QQuickItem *owner = text->parentItem(); owner; owner = owner->parentItem()) {
            auto *indicator = owner->property("indicator").value<QQuickItem *>();
            if (!indicator || indicator->isAncestorOf(text) || !indicator->isVisible() || indicator->opacity() <= 0) {
                continue;
            }
            const QRectF over = indicator->mapRectToScene(QRectF(0, 0, indicator->width(), indicator->height())) & shown;
            if (over.width() > 2 && over.height() > 2) {
                report(text, QStringLiteral("under the indicator of %1").arg(describeItem(owner)));
                return;
            }
        }
        // A control drawn over it, in the same layer (a popup covers what is below it whole),
        // and not carried by content the user moves under fixed controls.
        for (QQuickItem *control : std::as_const(controls)) {
            if (control == text || control->isAncestorOf(text) || text->isAncestorOf(control)
                || layerOf(control) != layerOf(text) || effectiveOpacity(control) <= 0) {
                continue;
            }
            if (scrolled || movesUnder(text, control)) {
                continue;
            }
            const QRectF over = shownPartOf(control) & shown;
            if (over.width() > 2 && over.height() > 2 && paintsAfter(control, text)) {
                report(text, QStringLiteral("under %1").arg(describeItem(control)));
                return;
            }
        }
        if (scrolled) {
            return;
        }
        // An image or filled shape drawn after it, in the same layer. What the text stands on (its
        // ancestors, the background of the control it belongs to) is drawn before it by intent.
        QList<const QQuickItem *> backgrounds;
        for (QQuickItem *owner = text; owner; owner = owner->parentItem()) {
            if (auto *background = owner->property("background").value<QQuickItem *>()) {
                backgrounds.append(background);
            }
        }
        QString firstCover;
        // Whole pixels, inside the drawn text, so a cover meeting its edge leaves nothing.
        QRegion uncovered(shown.adjusted(1, 1, -1, -1).toAlignedRect());
        for (QQuickItem *cover : std::as_const(opaque)) {
            if (cover->isAncestorOf(text) || layerOf(cover) != layerOf(text) || movesUnder(text, cover)
                || std::any_of(backgrounds.cbegin(), backgrounds.cend(), [cover](const QQuickItem *background) {
                       return background == cover || background->isAncestorOf(cover);
                   })) {
                continue;
            }
            QRectF coverShown = drawnRectOf(cover);
            for (QQuickItem *ancestor = cover->parentItem(); ancestor && !coverShown.isEmpty(); ancestor = ancestor->parentItem()) {
                if (ancestor->clip() || ancestor->inherits("QQuickFlickable")) {
                    coverShown &= ancestor->mapRectToScene(QRectF(0, 0, ancestor->width(), ancestor->height()));
                }
            }
            const QRectF over = coverShown & shown;
            if (over.width() > 2 && over.height() > 2 && paintsAfter(cover, text)
                && (!cover->inherits("QQuickImage") || imageDrawsOver(cover, over, pictures))) {
                if (firstCover.isEmpty()) {
                    firstCover = QStringLiteral("covered by %1 (%2 of %3 at %4,%5; it spans %6,%7 %8)")
                                     .arg(describeItem(cover), sizeText(over), sizeText(shown))
                                     .arg(qRound(shown.x())).arg(qRound(shown.y()))
                                     .arg(qRound(coverShown.x())).arg(qRound(coverShown.y())).arg(sizeText(coverShown));
                }
                uncovered -= QRegion(over.toAlignedRect());
            }
        }
        // Covered whole, by one item or several (a list's row left under the rows drawn over
        // it while the list rebuilds), it shows nothing that reads wrong.
        if (!firstCover.isEmpty() && !uncovered.isEmpty()) {
            report(text, firstCover);
        }
    };
    forEachVisibleText(under, check);
    forEachVisibleField(under, check);
    return found;
}

QStringList WalkthroughDriver::outsideTheirGroups(QQuickItem *under)
{
    QStringList found;
    forEachVisibleControl(under, [&](QQuickItem *control) {
        // A settings group: a framed column with a heading.
        QQuickItem *group = control->parentItem();
        for (; group; group = group->parentItem()) {
            if (group->property("showBorder").isValid() && group->property("heading").isValid()) {
                break;
            }
            if (group->clip() || group->inherits("QQuickFlickable")) {
                return;
            }
        }
        if (!group || !group->property("showBorder").toBool()) {
            return;
        }
        const QRectF frame = group->mapRectToScene(QRectF(0, 0, group->width(), group->height()));
        const QRectF drawn = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
        const qreal past = std::max({frame.left() - drawn.left(), drawn.right() - frame.right(),
                                     frame.top() - drawn.top(), drawn.bottom() - frame.bottom()});
        if (past > 1) {
            found.append(QStringLiteral("%1: %2 px past its group \"%3\"")
                             .arg(describeItem(control)).arg(qRound(past)).arg(group->property("heading").toString()));
        }
    });
    return found;
}

QStringList WalkthroughDriver::cutOffInWindow(const QString &page) const
{
    QStringList found;
    if (!_window) {
        return found;
    }
    QQuickItem *top = _window->contentItem();
    while (top->parentItem()) {
        top = top->parentItem();
    }
    for (const QString &text : cutOffTexts(top)) {
        found.append(page + QStringLiteral(": ") + text);
        // A failure's message is cut after a kilobyte: each finding whole in the log.
        qInfo().noquote() << "cut off:" << found.constLast();
    }
    return found;
}

QStringList WalkthroughDriver::cutOffOnceSettled(const QString &page) const
{
    // A page still settling shows texts under one another for some frames: a tree laying out
    // again the rows its editors grew, a control sliding into place. What is cut off counts as
    // the page stands once that is over: a second and ten frames on, when animations have ended.
    QStringList found = cutOffInWindow(page);
    if (found.isEmpty()) {
        return found;
    }
    qInfo().noquote() << "cut off while" << page << "settles: looked at again";
    QElapsedTimer settling;
    settling.start();
    for (int frame = 0; frame < 10 || settling.elapsed() < 1000; ++frame) {
        QuickLayoutWait::untilPolished(_window);
    }
    return cutOffInWindow(page);
}

QStringList WalkthroughDriver::visitEach(const QStringList &entries, const std::function<bool(const QString &)> &shown)
{
    QStringList problems;
    for (const QString &warning : takeQmlWarnings()) {
        problems.append(QStringLiteral("before the visit: ") + warning);
    }
    if (entries.isEmpty()) {
        problems.append(QStringLiteral("no entries to visit"));
    }
    for (const QString &entry : entries) {
        // A long list scrolls: the entry is brought into sight as a person would, by the wheel.
        if (!scrollIntoView(entry) || !click(entry)) {
            problems.append(entry + QStringLiteral(": not shown"));
            continue;
        }
        if (!TestWait::until([&] { return shown(entry); })) {
            screenshot(QStringLiteral("never-came"));
            problems.append(entry + QStringLiteral(": its page never came"));
        }
        // Two frames: the page's layouts are placed, and what their sizes moved placed again;
        // what its layout and first bindings raise is in.
        QuickLayoutWait::untilPolished(_window);
        QuickLayoutWait::untilPolished(_window);
        screenshot(QString(entry).replace(QLatin1Char('/'), QLatin1Char('-')));
        for (const QString &warning : takeQmlWarnings()) {
            problems.append(entry + QStringLiteral(": ") + warning);
        }
        problems += cutOffOnceSettled(entry);
        // A page that opens a message (parameters it misses, say) is named with it; Ok lets
        // the visit go on.
        for (int note = 0; note < 3; ++note) {
            QQuickItem *title = visibleItem(QStringLiteral("popupDialog_title"));
            if (!title || !visibleItem(QStringLiteral("popupDialog_acceptButton"))) {
                break;
            }
            const QStringList texts = visibleTexts(title->parentItem() ? title->parentItem()->parentItem() : title);
            problems.append(entry + QStringLiteral(" opens the message: ") + texts.join(QLatin1Char(' ')));
            click(QStringLiteral("popupDialog_acceptButton"));
            (void)TestWait::until([&] { return !visibleItem(QStringLiteral("popupDialog_title")); });
        }
    }
    return problems;
}

QStringList WalkthroughDriver::visitConfigurationPages()
{
    const auto loaded = [this] {
        QQuickItem *loader = visibleItem(QStringLiteral("vehicleConfigPanelLoader"));
        return loader && loader->property("status").toInt() == 1 && loader->property("item").value<QObject *>();
    };
    const QString componentPrefix = QStringLiteral("configComponentButton_");
    QStringList problems = visitEach(visibleNames(componentPrefix), [&](const QString &entry) {
        // The component's own page, or the message naming the setup it needs first.
        QQuickItem *loader = visibleItem(QStringLiteral("vehicleConfigPanelLoader"));
        const auto *component = loader ? loader->property("vehicleComponent").value<QObject *>() : nullptr;
        const bool own = component && component->property("name").toString() == entry.mid(componentPrefix.size());
        return loaded() && (own || visibleItem(QStringLiteral("configMessageText")));
    });
    // The sections of the pages that opened their list of sections; a section its open page has
    // nothing for (parameters the vehicle lacks) leaves the list.
    for (const QString &section : visibleNames(QStringLiteral("configSectionButton_"))) {
        if (visibleItem(section)) {
            problems += visitEach({section}, [&](const QString &) { return loaded(); });
        }
    }
    // The fixed entries below the pages (Firmware has a step of its own: it suspends the links).
    problems += visitEach({QStringLiteral("configOnboardFilesButton"), QStringLiteral("configParametersButton"),
                           QStringLiteral("configSummaryButton")},
                          [&](const QString &) { return loaded(); });
    return problems;
}

QStringList WalkthroughDriver::visitFlyViewPages()
{
    QStringList indicators;
    for (const QString &name : visibleNames(QStringLiteral("toolbar_"))) {
        // The mute button toggles the sound and has no page.
        if (name.endsWith(QLatin1String("Indicator")) && name != QLatin1String("toolbar_audioMuteIndicator")) {
            indicators.append(name);
        }
    }
    const auto drawerItem = [this]() -> QObject * {
        QQuickItem *loader = visibleItem(QStringLiteral("indicatorDrawerLoader"));
        return loader ? loader->property("item").value<QObject *>() : nullptr;
    };
    QStringList problems;
    for (const QString &indicator : std::as_const(indicators)) {
        problems += visitEach({indicator}, [&](const QString &) { return drawerItem() != nullptr; });
        if (visibleItem(QStringLiteral("indicatorDrawer_expand"))) {
            problems += visitEach({QStringLiteral("indicatorDrawer_expand")}, [&](const QString &) {
                return !visibleItem(QStringLiteral("indicatorDrawer_expand"));
            });
        }
        pressKey(Qt::Key_Escape);
        if (!TestWait::until([&] { return !visibleItem(QStringLiteral("indicatorDrawerLoader")); })) {
            problems.append(indicator + QStringLiteral(": its page stays open"));
        }
        for (const QString &warning : takeQmlWarnings()) {
            problems.append(indicator + QStringLiteral(" closing: ") + warning);
        }
    }
    // The tool strip's panel of further actions, where the vehicle offers any.
    if (visibleItem(QStringLiteral("flyTool_actions"))) {
        problems += visitEach({QStringLiteral("flyTool_actions")}, [this](const QString &) {
            QQuickItem *loader = visibleItem(QStringLiteral("toolStripDropPanelLoader"));
            return loader && loader->property("item").value<QObject *>();
        });
        click(QStringLiteral("flyTool_actions"));
        if (!TestWait::until([&] { return !visibleItem(QStringLiteral("toolStripDropPanelLoader")); })) {
            problems.append(QStringLiteral("flyTool_actions: its panel stays open"));
        }
    }
    return problems;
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
    int stuck = 0;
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
        // The whole row where it fits: a row half under the list's edge is not one to press.
        const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const bool fits = rect.height() <= sight.height();
        if (fits ? (sight.top() <= rect.top() + 0.5 && rect.bottom() <= sight.bottom() + 0.5) : sight.contains(centre)) {
            return true;
        }
        if (!flickable) {
            return sight.contains(centre);
        }
        if (sight.contains(centre)) {
            break; // in sight but not whole: the last few pixels below
        }
        // A notch down (negative) moves the content up, bringing what is below into sight.
        const int notch = centre.y() > sight.bottom() ? -120 : 120;
        const QPointF at = sight.center();
        QWheelEvent wheel(at, _window->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        const qreal before = flickable->property("contentY").toReal();
        QGuiApplication::sendEvent(_window, &wheel);
        // A flick starts on a later frame: two frames on, a list that has not moved is at its end.
        QuickLayoutWait::untilPolished(_window);
        QuickLayoutWait::untilPolished(_window);
        const bool moved = !flickable || !qFuzzyCompare(1.0 + before, 1.0 + flickable->property("contentY").toReal());
        (void)TestWait::until([&] { return !flickable || !flickable->property("moving").toBool(); });
        if (!moved && ++stuck >= 3) {
            break;
        }
    }
    // The wheel's flick did not bring it whole (a list that stops its flick early at its end):
    // the scroll bar's way, the list moved to where the row shows.
    if (guard && flickable) {
        QRectF sight(0, 0, _window->width(), _window->height());
        sight &= flickable->mapRectToScene(QRectF(0, 0, flickable->width(), flickable->height()));
        const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const qreal contentY = flickable->property("contentY").toReal();
        const qreal shift = rect.bottom() > sight.bottom() ? rect.bottom() - sight.bottom() : rect.top() - sight.top();
        const qreal top = flickable->property("originY").toReal();
        const qreal bottom = top + flickable->property("contentHeight").toReal() - flickable->height();
        flickable->setProperty("contentY", qBound(top, contentY + shift, qMax(top, bottom)));
        QuickLayoutWait::untilPolished(_window);
        if (guard && sight.contains(item->mapToScene(QPointF(item->width() / 2, item->height() / 2)))) {
            return true;
        }
    }
    if (guard) {
        qWarning() << "walkthrough: could not scroll into view" << item->objectName()
                   << item->mapRectToScene(QRectF(0, 0, item->width(), item->height()))
                   << (flickable ? flickable->mapRectToScene(QRectF(0, 0, flickable->width(), flickable->height())) : QRectF())
                   << (flickable ? flickable->property("contentY").toReal() : 0.0)
                   << (flickable ? flickable->property("contentHeight").toReal() : 0.0);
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
    // A delay button fills by an animation that runs behind the clock on a busy machine: the
    // finger stays until it has fired, as a person's does.
    const int activatedIndex = item->property("progress").isValid()
                                   ? item->metaObject()->indexOfSignal("activated()")
                                   : -1;
    std::unique_ptr<QSignalSpy> activated;
    if (activatedIndex >= 0) {
        activated = std::make_unique<QSignalSpy>(item, item->metaObject()->method(activatedIndex));
    }
    QTest::mouseMove(_window, point);
    QTest::mousePress(_window, Qt::LeftButton, Qt::NoModifier, point);
    QTest::qWait(holdMs); // the hold is the gesture
    if (activated) {
        (void)TestWait::until([&] { return !activated->isEmpty() || !item->isVisible(); });
    }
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

bool WalkthroughDriver::replaceText(QQuickItem *field, const QString &text)
{
    // Keys go where the focus is: a click that landed while the field still moved (a row
    // opening above it) is made again once the window has settled. A view that makes its rows
    // anew may delete the field meanwhile: then nothing is typed, into it or elsewhere.
    const QPointer<QQuickItem> guard(field);
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!guard || !clickItem(field)) {
            return false;
        }
        QuickLayoutWait::untilPolished(_window);
        if (!guard) {
            return false;
        }
        if (field->hasActiveFocus()) {
            break;
        }
    }
    QTest::keyClick(_window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(_window, Qt::Key_Delete);
    typeText(text);
    QTest::keyClick(_window, Qt::Key_Return);
    QuickLayoutWait::untilPolished(_window);
    return true;
}

void WalkthroughDriver::screenshot(const QString &step)
{
    ++_screenshots;
    QString dir = qEnvironmentVariable("ZVR_SCREENSHOT_DIR");
    if (dir.isEmpty() || !_window) {
        return;
    }
    if (!_screenshotFolder.isEmpty()) {
        dir = QDir(dir).filePath(_screenshotFolder);
    }
    QDir().mkpath(dir);
    const QString name = QStringLiteral("%1-%2.png").arg(_screenshots, 2, 10, QLatin1Char('0')).arg(step);
    _window->grabWindow().save(QDir(dir).filePath(name));
}

void WalkthroughDriver::leaveStep()
{
    if (!_window) {
        return;
    }
    screenshot(QStringLiteral("failed-step"));
    const auto openPopups = [this] {
        QList<QObject *> open;
        for (QObject *object : _window->findChildren<QObject *>()) {
            if (object->inherits("QQuickPopup") && object->property("opened").toBool()) {
                open.append(object);
            }
        }
        return open;
    };
    for (int press = 0; press < 5 && !openPopups().isEmpty(); ++press) {
        pressKey(Qt::Key_Escape);
    }
    for (QObject *popup : openPopups()) {
        QMetaObject::invokeMethod(popup, "close");
    }
    (void)TestWait::until([&] { return openPopups().isEmpty(); });
    if (QQuickItem *logo = visibleItem(QStringLiteral("toolbar_zvrLogo"))) {
        clickItem(logo);
        if (QQuickItem *fly = waitForItem(QStringLiteral("toolbar_viewFly"))) {
            clickItem(fly);
        }
    }
    QuickLayoutWait::untilPolished(_window);
}

QStringList WalkthroughDriver::takeQmlWarnings()
{
    QMutexLocker lock(&s_walkthroughMutex);
    return std::exchange(s_walkthroughWarnings, {});
}
