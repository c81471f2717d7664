#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>

class ParameterEditorGroup;
class QmlObjectListModel;

Q_MOC_INCLUDE("QmlObjectListModel.h")

// One parameter category in the editor: its name and its groups in display order.
// The groups belong to the controller, not to the category.
class ParameterEditorCategory : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QmlObjectListModel *groups READ groups CONSTANT)

public:
    ParameterEditorCategory(const QString &name, QObject *parent);

    QString name() const { return _name; }
    QmlObjectListModel *groups() const { return _groups; }

    ParameterEditorGroup *group(const QString &name) const { return _groupsByName.value(name); }
    void addGroup(ParameterEditorGroup *group, int index = -1);
    ParameterEditorGroup *firstGroup() const;
    // Moves the group named "Misc", if any, behind all others.
    void moveMiscLast();

private:
    QString _name;
    QmlObjectListModel *_groups = nullptr;
    QHash<QString, ParameterEditorGroup *> _groupsByName;
};
