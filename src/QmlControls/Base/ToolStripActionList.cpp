#include "ToolStripActionList.h"

ToolStripActionList::ToolStripActionList(QObject *parent)
    : QObject(parent)
{
}

QQmlListProperty<QObject> ToolStripActionList::model()
{
    return QQmlListProperty<QObject>(this, this, &_append, &_count, &_at, &_clear);
}

void ToolStripActionList::_append(QQmlListProperty<QObject> *list, QObject *object)
{
    static_cast<ToolStripActionList *>(list->data)->_objectList.append(object);
}

qsizetype ToolStripActionList::_count(QQmlListProperty<QObject> *list)
{
    return static_cast<ToolStripActionList *>(list->data)->_objectList.count();
}

QObject *ToolStripActionList::_at(QQmlListProperty<QObject> *list, qsizetype index)
{
    const auto &objects = static_cast<ToolStripActionList *>(list->data)->_objectList;
    return (index >= 0 && index < objects.count()) ? objects.at(index) : nullptr;
}

void ToolStripActionList::_clear(QQmlListProperty<QObject> *list)
{
    static_cast<ToolStripActionList *>(list->data)->_objectList.clear();
}

#include "moc_ToolStripActionList.cpp"
