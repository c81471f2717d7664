#pragma once

#include "MavlinkAction.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

class Fact;
class QmlObjectListModel;

// Loads the actions file a setting names and reloads it whenever the setting changes.
class MavlinkActionManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Fact.h")
    Q_MOC_INCLUDE("QmlObjectListModel.h")
    Q_PROPERTY(Fact *actionFileNameFact READ actionFileNameFact WRITE setActionFileNameFact NOTIFY actionFileNameFactChanged)
    Q_PROPERTY(QmlObjectListModel *actions READ actions CONSTANT)

public:
    explicit MavlinkActionManager(QObject *parent = nullptr);
    MavlinkActionManager(Fact *actionFileNameFact, QObject *parent = nullptr);

    Fact *actionFileNameFact() const;
    void setActionFileNameFact(Fact *actionFileNameFact);
    QmlObjectListModel *actions() const { return _actions; }

    // The actions of a file's root object, all or none; false with the reason in `errorString`.
    static bool parseActions(const QJsonObject &root, QList<MavlinkAction::Data> &actions, QString &errorString);

signals:
    void actionFileNameFactChanged();

private slots:
    void _loadActionsFile();

private:
    QPointer<Fact> _actionFileNameFact;
    QmlObjectListModel *_actions = nullptr;
};
