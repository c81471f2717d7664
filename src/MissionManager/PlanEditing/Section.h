#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

class MissionItem;
class PlanMasterController;
class QmlObjectListModel;

// Optional settings riding on a plan item: they append their own commands right behind
// the item's and recognise them again among loaded items.
class Section : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool available READ available WRITE setAvailable NOTIFY availableChanged)
    Q_PROPERTY(bool settingsSpecified READ settingsSpecified NOTIFY settingsSpecifiedChanged)
    Q_PROPERTY(bool dirty READ dirty WRITE setDirty NOTIFY dirtyChanged)

public:
    Section(PlanMasterController *masterController, QObject *parent);

    PlanMasterController *masterController() const { return _masterController; }

    virtual bool available() const = 0;
    virtual bool settingsSpecified() const = 0;
    virtual bool dirty() const = 0;
    virtual void setAvailable(bool available) = 0;
    virtual void setDirty(bool dirty) = 0;
    // Takes over the section's items that stand at scanIndex; true when any were found.
    virtual bool scanForSection(QmlObjectListModel *visualItems, int scanIndex) = 0;
    virtual void appendSectionItems(QList<MissionItem *> &items, QObject *missionItemParent,
                                    int &nextSequenceNumber) = 0;
    // How many items appendSectionItems adds for the current settings.
    virtual int itemCount() const = 0;

signals:
    void availableChanged(bool available);
    void settingsSpecifiedChanged(bool settingsSpecified);
    void dirtyChanged(bool dirty);
    void itemCountChanged(int itemCount);

protected:
    PlanMasterController *_masterController = nullptr;
};
