#include "ParameterEditorCategory.h"

#include "ParameterEditorGroup.h"
#include "QmlObjectListModel.h"

ParameterEditorCategory::ParameterEditorCategory(const QString &name, QObject *parent)
    : QObject(parent)
    , _name(name)
    , _groups(new QmlObjectListModel(this))
{
}

void ParameterEditorCategory::addGroup(ParameterEditorGroup *group, int index)
{
    _groupsByName.insert(group->name(), group);
    if (index < 0 || index >= _groups->count()) {
        _groups->append(group);
    } else {
        _groups->insert(index, group);
    }
}

ParameterEditorGroup *ParameterEditorCategory::firstGroup() const
{
    return _groups->count() > 0 ? _groups->value<ParameterEditorGroup>(0) : nullptr;
}

void ParameterEditorCategory::moveMiscLast()
{
    ParameterEditorGroup *misc = _groupsByName.value(QStringLiteral("Misc"));
    const int index = misc ? _groups->indexOf(misc) : -1;
    if (index >= 0 && index != _groups->count() - 1) {
        _groups->append(_groups->removeAt(index));
    }
}

#include "moc_ParameterEditorCategory.cpp"
