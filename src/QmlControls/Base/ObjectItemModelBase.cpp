#include "ObjectItemModelBase.h"

#include "ZVRLoggingCategory.h"

#include <QtQml/QJSEngine>

ZVR_LOGGING_CATEGORY(ObjectItemModelBaseLog, "API.ObjectItemModelBase")

namespace {
constexpr const char *kDirtySignal = "dirtyChanged(bool)";
}

ObjectItemModelBase::ObjectItemModelBase(QObject *parent)
    : QAbstractItemModel(parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

ObjectItemModelBase::~ObjectItemModelBase()
{
    if (_resetModelNestingCount != 0) {
        qCWarning(ObjectItemModelBaseLog) << "Destroyed with unbalanced nesting of begin/endResetModel calls - _resetModelNestingCount:"
                                          << _resetModelNestingCount << this;
    }
}

QHash<int, QByteArray> ObjectItemModelBase::roleNames() const
{
    return {{ObjectRole, "object"}, {TextRole, "text"}};
}

void ObjectItemModelBase::beginResetModel()
{
    if (_resetModelNestingCount == 0) {
        qCDebug(ObjectItemModelBaseLog) << "First beginResetModel - calling QAbstractItemModel::beginResetModel" << this;
        QAbstractItemModel::beginResetModel();
    }
    _resetModelNestingCount++;
    qCDebug(ObjectItemModelBaseLog) << "Reset model nesting count" << _resetModelNestingCount << this;
}

void ObjectItemModelBase::endResetModel()
{
    if (_resetModelNestingCount == 0) {
        qCWarning(ObjectItemModelBaseLog) << "endResetModel called without prior beginResetModel";
        return;
    }
    _resetModelNestingCount--;
    qCDebug(ObjectItemModelBaseLog) << "Reset model nesting count" << _resetModelNestingCount << this;
    if (_resetModelNestingCount == 0) {
        qCDebug(ObjectItemModelBaseLog) << "Last endResetModel - calling QAbstractItemModel::endResetModel" << this;
        QAbstractItemModel::endResetModel();
        emit countChanged(count());
    }
}

void ObjectItemModelBase::_childDirtyChanged(bool dirty)
{
    _dirty = _dirty || dirty;
    emit dirtyChanged(_dirty);
}

void ObjectItemModelBase::_markDirty()
{
    if (!_dirty) {
        _dirty = true;
        emit dirtyChanged(true);
    }
}

void ObjectItemModelBase::_connectDirtyChanged(QObject *object)
{
    if (object && object->metaObject()->indexOfSignal(kDirtySignal) != -1) {
        connect(object, SIGNAL(dirtyChanged(bool)), this, SLOT(_childDirtyChanged(bool)));
    }
}

void ObjectItemModelBase::_disconnectDirtyChanged(QObject *object)
{
    if (object && object->metaObject()->indexOfSignal(kDirtySignal) != -1) {
        disconnect(object, SIGNAL(dirtyChanged(bool)), this, SLOT(_childDirtyChanged(bool)));
    }
}

#include "moc_ObjectItemModelBase.cpp"
