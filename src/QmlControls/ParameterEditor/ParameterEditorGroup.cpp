#include "ParameterEditorGroup.h"

#include "ParameterTableModel.h"

#include <QtQml/QQmlEngine>

ParameterEditorGroup::ParameterEditorGroup(const QString &name, QObject *parent)
    : QObject(parent)
    , _name(name)
    , _facts(std::make_unique<ParameterTableModel>())
{
    // The group owns its table; a view must never hand it to the QML garbage collector.
    QQmlEngine::setObjectOwnership(_facts.get(), QQmlEngine::CppOwnership);
}

ParameterEditorGroup::~ParameterEditorGroup() = default;

QAbstractTableModel *ParameterEditorGroup::factsModel() const
{
    return _facts.get();
}

#include "moc_ParameterEditorGroup.cpp"
