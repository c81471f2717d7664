#pragma once

#include "ObjectListModelBase.h"

#include <QtCore/QList>

// A list of QObject pointers for QML views; delegates reach each object through the
// "object" role. The model never owns its objects: the owner of the collection
// deletes them (or calls clearAndDeleteContents()).
class QmlObjectListModel : public ObjectListModelBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit QmlObjectListModel(QObject *parent = nullptr);
    ~QmlObjectListModel() override;

    Q_INVOKABLE QObject *get(int index);

    template<class T>
    T *value(int index) { return qobject_cast<T *>(get(index)); }

    int count() const override;
    bool isEmpty() const override;
    void setDirty(bool dirty) override;
    void clear() override;

    void append(QObject *object);
    void append(const QList<QObject *> &objects);
    void insert(int index, QObject *object);
    void insert(int index, const QList<QObject *> &objects);
    QObject *removeAt(int index);

    virtual void clearAndDeleteContents();
    virtual QObject *removeOne(QObject *object);
    virtual bool contains(QObject *object);
    // -1 when the object is not in the list.
    int indexOf(const QObject *object) const;

    QObject *operator[](int index) { return get(index); }
    const QList<QObject *> &objectList() const { return _objectList; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool insertRows(int position, int rows, const QModelIndex &index = QModelIndex()) override;
    bool removeRows(int position, int rows, const QModelIndex &index = QModelIndex()) override;

private:
    QList<QObject *> _objectList;
};

Q_DECLARE_METATYPE(QmlObjectListModel *)
