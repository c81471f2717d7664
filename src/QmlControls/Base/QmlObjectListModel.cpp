#include "QmlObjectListModel.h"

#include "ZVRLoggingCategory.h"

#include <QtQml/QJSEngine>

ZVR_LOGGING_CATEGORY(QmlObjectListModelLog, "API.QmlObjectListModel")

QmlObjectListModel::QmlObjectListModel(QObject *parent)
    : ObjectListModelBase(parent)
{
}

QmlObjectListModel::~QmlObjectListModel() = default;

QObject *QmlObjectListModel::get(int index)
{
    if (index < 0 || index >= _objectList.count()) {
        qCWarning(QmlObjectListModelLog) << "InternalError: Invalid index - index:count" << index << _objectList.count() << this;
        return nullptr;
    }
    return _objectList[index];
}

int QmlObjectListModel::count() const
{
    return rowCount();
}

bool QmlObjectListModel::isEmpty() const
{
    return rowCount() == 0;
}

int QmlObjectListModel::rowCount(const QModelIndex &) const
{
    return static_cast<int>(_objectList.count());
}

QVariant QmlObjectListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= _objectList.count()) {
        return QVariant();
    }
    QObject *object = _objectList[index.row()];
    if (role == ObjectRole) {
        return QVariant::fromValue(object);
    }
    if (role == TextRole) {
        return object ? QVariant::fromValue(object->objectName()) : QVariant();
    }
    return QVariant();
}

bool QmlObjectListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != ObjectRole || index.row() < 0 || index.row() >= _objectList.count()) {
        return false;
    }
    _objectList.replace(index.row(), value.value<QObject *>());
    emit dataChanged(index, index);
    return true;
}

bool QmlObjectListModel::insertRows(int position, int rows, const QModelIndex &)
{
    const int count = static_cast<int>(_objectList.count());
    if (position < 0 || position > count + 1) {
        qCWarning(QmlObjectListModelLog) << "Invalid position - position:count" << position << count << this;
    }
    // The rows are already in the list; never announce a range outside it.
    if (rows <= 0 || position < 0 || position + rows > count) {
        return false;
    }
    if (!_resetInProgress()) {
        beginInsertRows(QModelIndex(), position, position + rows - 1);
        endInsertRows();
        if (!_resetInProgress()) {
            emit countChanged(this->count());
        }
    }
    return true;
}

bool QmlObjectListModel::removeRows(int position, int rows, const QModelIndex &)
{
    const int count = static_cast<int>(_objectList.count());
    if (position < 0 || position >= count) {
        qCWarning(QmlObjectListModelLog) << "Invalid position - position:count" << position << count << this;
        return false;
    }
    if (position + rows > count) {
        qCWarning(QmlObjectListModelLog) << "Invalid rows - position:rows:count" << position << rows << count << this;
        return false;
    }
    if (rows <= 0) {
        return false;
    }
    if (!_resetInProgress()) {
        beginRemoveRows(QModelIndex(), position, position + rows - 1);
    }
    for (int row = 0; row < rows; row++) {
        _objectList.removeAt(position);
    }
    if (!_resetInProgress()) {
        endRemoveRows();
        emit countChanged(this->count());
    }
    return true;
}

void QmlObjectListModel::insert(int index, QObject *object)
{
    if (index < 0 || index > _objectList.count()) {
        qCWarning(QmlObjectListModelLog) << "Invalid index - index:count" << index << _objectList.count() << this;
        return;
    }
    if (object) {
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
        _connectDirtyChanged(object);
    }
    _objectList.insert(index, object);
    insertRows(index, 1);
    _markDirty();
}

void QmlObjectListModel::insert(int index, const QList<QObject *> &objects)
{
    if (index < 0 || index > _objectList.count()) {
        qCWarning(QmlObjectListModelLog) << "Invalid index - index:count" << index << _objectList.count() << this;
        return;
    }
    int position = index;
    for (QObject *object : objects) {
        if (object) {
            QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
            _connectDirtyChanged(object);
        }
        _objectList.insert(position++, object);
    }
    if (!objects.isEmpty()) {
        insertRows(index, static_cast<int>(objects.count()));
    }
    _markDirty();
}

void QmlObjectListModel::append(QObject *object)
{
    insert(static_cast<int>(_objectList.count()), object);
}

void QmlObjectListModel::append(const QList<QObject *> &objects)
{
    insert(static_cast<int>(_objectList.count()), objects);
}

QObject *QmlObjectListModel::removeAt(int index)
{
    if (index < 0 || index >= _objectList.count()) {
        qCWarning(QmlObjectListModelLog) << "Invalid position - position:count" << index << _objectList.count() << this;
        return nullptr;
    }
    QObject *object = _objectList[index];
    _disconnectDirtyChanged(object);
    removeRows(index, 1);
    _markDirty();
    return object;
}

QObject *QmlObjectListModel::removeOne(QObject *object)
{
    const qsizetype index = _objectList.indexOf(object);
    if (index < 0) {
        return nullptr;
    }
    return removeAt(static_cast<int>(index));
}

bool QmlObjectListModel::contains(QObject *object)
{
    return _objectList.contains(object);
}

int QmlObjectListModel::indexOf(const QObject *object) const
{
    return static_cast<int>(_objectList.indexOf(const_cast<QObject *>(object)));
}

void QmlObjectListModel::clear()
{
    beginResetModel();
    _objectList.clear();
    endResetModel();
}

void QmlObjectListModel::clearAndDeleteContents()
{
    for (QObject *object : std::as_const(_objectList)) {
        if (object) {
            object->deleteLater();
        }
    }
    clear();
}

void QmlObjectListModel::setDirty(bool dirty)
{
    if (dirty == _dirty) {
        return;
    }
    _dirty = dirty;
    if (!dirty) {
        // A copy: a child's dirtyChanged handler may change the list.
        const QList<QObject *> objects = _objectList;
        for (QObject *object : objects) {
            if (!object) {
                continue;
            }
            if (object->metaObject()->indexOfProperty("dirty") != -1 || object->dynamicPropertyNames().contains("dirty")) {
                object->setProperty("dirty", false);
            }
        }
    }
    emit dirtyChanged(_dirty);
}

#include "moc_QmlObjectListModel.cpp"
