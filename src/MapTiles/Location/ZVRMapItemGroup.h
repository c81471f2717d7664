#pragma once

#include <QtCore/QAbstractItemModel>
#include <QtCore/QPointer>
#include <QtQml/QQmlComponent>

#include "ZVRMapItemBase.h"

// QML's `MapItemGroup`: map items kept together; it covers the map and places its children.
class ZVRMapItemGroup : public ZVRMapItemBase
{
    Q_OBJECT

public:
    explicit ZVRMapItemGroup(QQuickItem *parent = nullptr);

    void updateForView(const ZVRWebMercator::Viewport &view, bool zoomChanged) override;
    QGeoRectangle geoBounds() const override;

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
};

// QML's `MapItemView`: one delegate instance per model row, each added to the map as its
// own map item and destroyed with its row.
class ZVRMapItemView : public ZVRMapItemBase
{
    Q_OBJECT
    Q_PROPERTY(QVariant model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QQmlComponent *delegate READ delegate WRITE setDelegate NOTIFY delegateChanged)

public:
    explicit ZVRMapItemView(QQuickItem *parent = nullptr);
    ~ZVRMapItemView() override;

    QVariant model() const { return _model; }
    void setModel(const QVariant &model);
    QQmlComponent *delegate() const { return _delegate; }
    void setDelegate(QQmlComponent *delegate);
    int count() const { return static_cast<int>(_instances.size()); }

    void updateForView(const ZVRWebMercator::Viewport &view, bool zoomChanged) override;
    QGeoRectangle geoBounds() const override;

signals:
    void modelChanged();
    void delegateChanged();

protected:
    void componentComplete() override;

private:
    void _rebuild();
    void _clear();
    int _rowCount() const;
    QObject *_create(int row);
    void _rowsInserted(const QModelIndex &parent, int first, int last);
    void _rowsRemoved(const QModelIndex &parent, int first, int last);
    void _place(QObject *instance);

    QVariant _model;
    QPointer<QAbstractItemModel> _itemModel;
    QPointer<QQmlComponent> _delegate;
    QList<QPointer<QObject>> _instances;
};
