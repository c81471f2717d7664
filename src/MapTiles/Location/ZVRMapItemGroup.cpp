#include "ZVRMapItemGroup.h"

#include "ZVRMap.h"

#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlPropertyMap>

ZVRMapItemGroup::ZVRMapItemGroup(QQuickItem *parent)
    : ZVRMapItemBase(parent)
{
}

void ZVRMapItemGroup::updateForView(const ZVRWebMercator::Viewport &view, bool zoomChanged)
{
    setPosition(QPointF(0, 0));
    setSize(view.size);
    const QList<QQuickItem *> children = childItems();
    for (QQuickItem *child : children) {
        if (auto *item = qobject_cast<ZVRMapItemBase *>(child)) {
            if (map() && item->map() != map()) {
                item->setMap(map());
            } else {
                item->updateForView(view, zoomChanged);
            }
        }
    }
}

QGeoRectangle ZVRMapItemGroup::geoBounds() const
{
    QGeoRectangle bounds;
    const QList<QQuickItem *> children = childItems();
    for (QQuickItem *child : children) {
        if (auto *item = qobject_cast<ZVRMapItemBase *>(child)) {
            const QGeoRectangle box = item->geoBounds();
            if (box.isValid()) {
                bounds = bounds.isValid() ? bounds.united(box) : box;
            }
        }
    }
    return bounds;
}

void ZVRMapItemGroup::itemChange(ItemChange change, const ItemChangeData &value)
{
    ZVRMapItemBase::itemChange(change, value);
    if (change == ItemChildAddedChange && map()) {
        if (auto *item = qobject_cast<ZVRMapItemBase *>(value.item)) {
            item->setMap(map());
        }
    }
}

ZVRMapItemView::ZVRMapItemView(QQuickItem *parent)
    : ZVRMapItemBase(parent)
{
}

ZVRMapItemView::~ZVRMapItemView()
{
    _clear();
}

void ZVRMapItemView::setModel(const QVariant &model)
{
    if (_itemModel) {
        disconnect(_itemModel, nullptr, this, nullptr);
    }
    _model = model;
    _itemModel = qobject_cast<QAbstractItemModel *>(model.value<QObject *>());
    if (_itemModel) {
        connect(_itemModel, &QAbstractItemModel::rowsInserted, this, &ZVRMapItemView::_rowsInserted);
        connect(_itemModel, &QAbstractItemModel::rowsRemoved, this, &ZVRMapItemView::_rowsRemoved);
        connect(_itemModel, &QAbstractItemModel::modelReset, this, &ZVRMapItemView::_rebuild);
        connect(_itemModel, &QAbstractItemModel::layoutChanged, this, &ZVRMapItemView::_rebuild);
        connect(_itemModel, &QAbstractItemModel::rowsMoved, this, &ZVRMapItemView::_rebuild);
    }
    emit modelChanged();
    _rebuild();
}

void ZVRMapItemView::setDelegate(QQmlComponent *delegate)
{
    if (delegate == _delegate) {
        return;
    }
    _delegate = delegate;
    emit delegateChanged();
    _rebuild();
}

void ZVRMapItemView::componentComplete()
{
    ZVRMapItemBase::componentComplete();
    _rebuild();
}

int ZVRMapItemView::_rowCount() const
{
    if (_itemModel) {
        return _itemModel->rowCount();
    }
    if (_model.typeId() == QMetaType::Int || _model.typeId() == QMetaType::Double) {
        return qMax(0, _model.toInt());
    }
    QVariant plain = _model;
    if (plain.canConvert<QJSValue>()) {
        plain = plain.value<QJSValue>().toVariant();
    }
    return plain.canConvert<QVariantList>() ? static_cast<int>(plain.toList().size()) : 0;
}

QObject *ZVRMapItemView::_create(int row)
{
    QQmlContext *parentContext = _delegate->creationContext() ? _delegate->creationContext() : qmlContext(this);
    auto *context = new QQmlContext(parentContext);
    context->setContextProperty(QStringLiteral("index"), row);
    if (_itemModel) {
        auto *roles = new QQmlPropertyMap(context);
        const QModelIndex index = _itemModel->index(row, 0);
        const QHash<int, QByteArray> names = _itemModel->roleNames();
        for (auto it = names.cbegin(); it != names.cend(); ++it) {
            const QVariant value = _itemModel->data(index, it.key());
            roles->insert(QString::fromUtf8(it.value()), value);
            context->setContextProperty(QString::fromUtf8(it.value()), value);
        }
        roles->insert(QStringLiteral("index"), row);
        context->setContextProperty(QStringLiteral("model"), roles);
    } else {
        QVariant plain = _model;
        if (plain.canConvert<QJSValue>()) {
            plain = plain.value<QJSValue>().toVariant();
        }
        const QVariant data = plain.canConvert<QVariantList>() && _model.typeId() != QMetaType::Int
                                  ? plain.toList().value(row)
                                  : QVariant(row);
        context->setContextProperty(QStringLiteral("modelData"), data);
        auto *roles = new QQmlPropertyMap(context);
        roles->insert(QStringLiteral("modelData"), data);
        roles->insert(QStringLiteral("index"), row);
        context->setContextProperty(QStringLiteral("model"), roles);
    }
    QObject *instance = _delegate->beginCreate(context);
    if (!instance) {
        qmlWarning(this) << _delegate->errorString();
        delete context;
        return nullptr;
    }
    context->setParent(instance);
    // The view owns its instances, wherever the map places them.
    instance->setParent(this);
    if (auto *item = qobject_cast<QQuickItem *>(instance)) {
        item->setParentItem(this);
    }
    _delegate->completeCreate();
    _place(instance);
    return instance;
}

void ZVRMapItemView::_place(QObject *instance)
{
    auto *item = qobject_cast<ZVRMapItemBase *>(instance);
    if (item && map()) {
        map()->addMapItem(item);
    }
}

void ZVRMapItemView::_clear()
{
    const QList<QPointer<QObject>> instances = _instances;
    _instances.clear();
    for (const auto &instance : instances) {
        if (instance) {
            if (auto *item = qobject_cast<ZVRMapItemBase *>(instance.data()); item && item->map()) {
                item->map()->removeMapItem(item);
            }
            instance->deleteLater();
        }
    }
}

void ZVRMapItemView::_rebuild()
{
    _clear();
    if (!isComponentComplete() || !_delegate) {
        return;
    }
    const int rows = _rowCount();
    for (int row = 0; row < rows; ++row) {
        _instances.append(_create(row));
    }
}

void ZVRMapItemView::_rowsInserted(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid() || !isComponentComplete() || !_delegate) {
        return;
    }
    for (int row = first; row <= last; ++row) {
        _instances.insert(row, _create(row));
    }
    for (int row = last + 1; row < _instances.size(); ++row) {
        if (_instances[row]) {
            if (QQmlContext *context = qmlContext(_instances[row])) {
                context->setContextProperty(QStringLiteral("index"), row);
            }
        }
    }
}

void ZVRMapItemView::_rowsRemoved(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid()) {
        return;
    }
    for (int row = last; row >= first && row < _instances.size(); --row) {
        QPointer<QObject> instance = _instances.takeAt(row);
        if (instance) {
            if (auto *item = qobject_cast<ZVRMapItemBase *>(instance.data()); item && item->map()) {
                item->map()->removeMapItem(item);
            }
            instance->deleteLater();
        }
    }
}

void ZVRMapItemView::updateForView(const ZVRWebMercator::Viewport &, bool)
{
    setSize(QSizeF(0, 0));
    // Instances made before the view knew its map join it now.
    for (const auto &instance : std::as_const(_instances)) {
        auto *item = qobject_cast<ZVRMapItemBase *>(instance.data());
        if (item && map() && item->map() != map()) {
            map()->addMapItem(item);
        }
    }
}

QGeoRectangle ZVRMapItemView::geoBounds() const
{
    return QGeoRectangle();
}

#include "moc_ZVRMapItemGroup.cpp"
