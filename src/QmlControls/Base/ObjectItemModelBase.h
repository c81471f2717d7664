#pragma once

#include <QtCore/QAbstractItemModel>
#include <QtQml/qqmlregistration.h>

// Base of the object models that carry collections to QML: the "object" and
// "text" roles, count and dirty properties, dirty propagation from contained
// objects and a reset bracket that may nest.
class ObjectItemModelBase : public QAbstractItemModel
{
    Q_OBJECT

    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool dirty READ dirty WRITE setDirty NOTIFY dirtyChanged)

public:
    explicit ObjectItemModelBase(QObject *parent = nullptr);
    ~ObjectItemModelBase() override;

    enum Roles {
        ObjectRole = Qt::UserRole,
        TextRole
    };

    virtual int count() const = 0;
    virtual bool isEmpty() const { return count() == 0; }
    bool dirty() const { return _dirty; }
    virtual void setDirty(bool dirty) = 0;
    virtual void clear() = 0;

    QHash<int, QByteArray> roleNames() const override;

    // Replace the item model's protected pair: owners rebuild a model in several
    // steps, possibly through code that brackets the same model again.
    void beginResetModel();
    void endResetModel();

signals:
    void countChanged(int count);
    void dirtyChanged(bool dirty);

protected slots:
    void _childDirtyChanged(bool dirty);

protected:
    bool _resetInProgress() const { return _resetModelNestingCount > 0; }
    // Marks dirty without the virtual setter (which may clean children).
    void _markDirty();
    void _connectDirtyChanged(QObject *object);
    void _disconnectDirtyChanged(QObject *object);

    bool _dirty = false;
    int _resetModelNestingCount = 0;
};
