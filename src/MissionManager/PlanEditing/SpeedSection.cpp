#include "SpeedSection.h"

#include "FactMetaData.h"
#include "MissionItem.h"
#include "PlanMasterController.h"
#include "QmlObjectListModel.h"
#include "SimpleMissionItem.h"
#include "Vehicle.h"

QMap<QString, FactMetaData *> SpeedSection::s_metaDataMap;

namespace {

const QString kFlightSpeedName = QStringLiteral("FlightSpeed");

} // namespace

SpeedSection::SpeedSection(PlanMasterController *masterController, QObject *parent)
    : Section(masterController, parent)
    , _flightSpeedFact(0, kFlightSpeedName, FactMetaData::valueTypeDouble)
{
    if (s_metaDataMap.isEmpty()) {
        s_metaDataMap = FactMetaData::createMapFromJsonFile(QStringLiteral(":/json/SpeedSection.FactMetaData.json"),
                                                            nullptr);
    }

    Vehicle *vehicle = _vehicle();
    double flightSpeed = 0.0;
    if (vehicle) {
        flightSpeed = _isMultiRotor() ? vehicle->defaultHoverSpeed() : vehicle->defaultCruiseSpeed();
    }
    // The shared default follows the most recently built section.
    if (FactMetaData *metaData = s_metaDataMap.value(kFlightSpeedName)) {
        metaData->setRawDefaultValue(flightSpeed);
        _flightSpeedFact.setMetaData(metaData);
    }
    _flightSpeedFact.setRawValue(flightSpeed);

    connect(this, &SpeedSection::specifyFlightSpeedChanged, this, &Section::settingsSpecifiedChanged);
    connect(&_flightSpeedFact, &Fact::valueChanged, this, &SpeedSection::_flightSpeedChanged);
    connect(this, &SpeedSection::specifyFlightSpeedChanged, this, &SpeedSection::_updateSpecifiedFlightSpeed);
    connect(&_flightSpeedFact, &Fact::valueChanged, this, &SpeedSection::_updateSpecifiedFlightSpeed);
}

Vehicle *SpeedSection::_vehicle() const
{
    return _masterController ? _masterController->controllerVehicle() : nullptr;
}

bool SpeedSection::_isMultiRotor() const
{
    Vehicle *vehicle = _vehicle();
    return vehicle && Vehicle::isMultiRotorType(vehicle->vehicleType());
}

bool SpeedSection::_isFixedWing() const
{
    Vehicle *vehicle = _vehicle();
    return vehicle && vehicle->vehicleType() == MAV_TYPE_FIXED_WING;
}

void SpeedSection::setAvailable(bool available)
{
    // Once offered it stays offered; only multirotors and fixed wings are offered it.
    if (available && !_available && (_isMultiRotor() || _isFixedWing())) {
        _available = true;
        emit availableChanged(true);
    }
}

void SpeedSection::setDirty(bool dirty)
{
    if (_dirty != dirty) {
        _dirty = dirty;
        emit dirtyChanged(dirty);
    }
}

void SpeedSection::setSpecifyFlightSpeed(bool specifyFlightSpeed)
{
    if (_specifyFlightSpeed != specifyFlightSpeed) {
        _specifyFlightSpeed = specifyFlightSpeed;
        emit specifyFlightSpeedChanged(specifyFlightSpeed);
        setDirty(true);
        emit itemCountChanged(itemCount());
    }
}

double SpeedSection::specifiedFlightSpeed() const
{
    return _specifyFlightSpeed ? _flightSpeedFact.rawValue().toDouble() : qQNaN();
}

void SpeedSection::appendSectionItems(QList<MissionItem *> &items, QObject *missionItemParent, int &nextSequenceNumber)
{
    if (!_specifyFlightSpeed) {
        return;
    }
    const double speedType = _isMultiRotor() ? 1 /* ground speed */ : 0 /* airspeed */;
    items.append(new MissionItem(nextSequenceNumber++, MAV_CMD_DO_CHANGE_SPEED, MAV_FRAME_MISSION, speedType,
                                 _flightSpeedFact.rawValue().toDouble(), -1 /* throttle unchanged */, 0, 0, 0, 0,
                                 true /* autoContinue */, false /* isCurrentItem */, missionItemParent));
}

bool SpeedSection::scanForSection(QmlObjectListModel *visualItems, int scanIndex)
{
    if (!_available || !visualItems || scanIndex < 0 || scanIndex >= visualItems->count()) {
        return false;
    }
    auto *item = visualItems->value<SimpleMissionItem>(scanIndex);
    if (!item) {
        return false;
    }
    const MissionItem &missionItem = item->missionItem();
    // Only what this section writes itself (but for the frame, which no firmware reads for this
    // command), so that taking it in changes no value.
    if (missionItem.command() != MAV_CMD_DO_CHANGE_SPEED || !missionItem.autoContinue() || missionItem.param3() != -1 || missionItem.param4() != 0
        || missionItem.param5() != 0 || missionItem.param6() != 0 || missionItem.param7() != 0) {
        return false;
    }
    if ((_isMultiRotor() && missionItem.param1() != 1) || (_isFixedWing() && missionItem.param1() != 0)) {
        return false;
    }
    const double flightSpeed = missionItem.param2();
    visualItems->removeAt(scanIndex)->deleteLater();
    _flightSpeedFact.setRawValue(flightSpeed);
    setSpecifyFlightSpeed(true);
    return true;
}

void SpeedSection::_updateSpecifiedFlightSpeed()
{
    if (_specifyFlightSpeed) {
        emit specifiedFlightSpeedChanged(specifiedFlightSpeed());
    }
}

void SpeedSection::_flightSpeedChanged()
{
    if (_specifyFlightSpeed) {
        setDirty(true);
    }
}

#include "moc_SpeedSection.cpp"
