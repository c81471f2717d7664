#pragma once

#include "Fact.h"
#include "Section.h"

#include <QtCore/QMap>

class FactMetaData;
class Vehicle;

// A flight speed change behind a plan item, as one DO_CHANGE_SPEED command; offered to
// multirotors (ground speed) and fixed wings (airspeed) only.
class SpeedSection : public Section
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool specifyFlightSpeed READ specifyFlightSpeed WRITE setSpecifyFlightSpeed
                   NOTIFY specifyFlightSpeedChanged)
    Q_PROPERTY(Fact *flightSpeed READ flightSpeed CONSTANT)

public:
    SpeedSection(PlanMasterController *masterController, QObject *parent = nullptr);

    bool specifyFlightSpeed() const { return _specifyFlightSpeed; }
    void setSpecifyFlightSpeed(bool specifyFlightSpeed);
    Fact *flightSpeed() { return &_flightSpeedFact; }
    // NaN unless a speed is specified.
    double specifiedFlightSpeed() const;

    bool available() const override { return _available; }
    bool settingsSpecified() const override { return _specifyFlightSpeed; }
    bool dirty() const override { return _dirty; }
    void setAvailable(bool available) override;
    void setDirty(bool dirty) override;
    bool scanForSection(QmlObjectListModel *visualItems, int scanIndex) override;
    void appendSectionItems(QList<MissionItem *> &items, QObject *missionItemParent, int &nextSequenceNumber) override;
    int itemCount() const override { return _specifyFlightSpeed ? 1 : 0; }

signals:
    void specifyFlightSpeedChanged(bool specifyFlightSpeed);
    void specifiedFlightSpeedChanged(double flightSpeed);

private slots:
    void _updateSpecifiedFlightSpeed();
    void _flightSpeedChanged();

private:
    Vehicle *_vehicle() const;
    bool _isMultiRotor() const;
    bool _isFixedWing() const;

    bool _available = false;
    bool _dirty = false;
    bool _specifyFlightSpeed = false;
    Fact _flightSpeedFact;

    static QMap<QString, FactMetaData *> s_metaDataMap;
};
