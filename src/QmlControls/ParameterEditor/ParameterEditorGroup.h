#pragma once

#include <QtCore/QAbstractTableModel>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

class ParameterTableModel;

// One group of a parameter category in the editor: its name and its table of parameters.
class ParameterEditorGroup : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QAbstractTableModel *facts READ factsModel CONSTANT)

public:
    ParameterEditorGroup(const QString &name, QObject *parent);
    ~ParameterEditorGroup() override;

    QString name() const { return _name; }
    ParameterTableModel *facts() const { return _facts.get(); }
    QAbstractTableModel *factsModel() const;

private:
    QString _name;
    std::unique_ptr<ParameterTableModel> _facts;
};
