#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtQml/QQmlListProperty>
#include <QtQml/qqmlregistration.h>

// The actions of one tool strip, declared in QML as an array; the list refers to
// the actions and never owns them.
class ToolStripActionList : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QQmlListProperty<QObject> model READ model NOTIFY modelChanged)

public:
    explicit ToolStripActionList(QObject *parent = nullptr);

    QQmlListProperty<QObject> model();

signals:
    void modelChanged();

private:
    static void _append(QQmlListProperty<QObject> *list, QObject *object);
    static qsizetype _count(QQmlListProperty<QObject> *list);
    static QObject *_at(QQmlListProperty<QObject> *list, qsizetype index);
    static void _clear(QQmlListProperty<QObject> *list);

    QList<QObject *> _objectList;
};
