import QtQuick

import ZVR

// The sensor parameters the sensors page and its tile share: per compass (index 0 to 2) its
// device id, use, external and orientation parameters, whether it is there and calibrated;
// the compass priorities, primary and declination; the accelerometer and barometer ids.
// Every parameter is read quietly: one the firmware lacks is null and its control hidden.
QtObject {
    id: _root

    required property var factPanelController

    function _fact(name) {
        return factPanelController ? factPanelController.getParameterFact(-1, name, false) : null
    }
    function _int(fact) {
        return fact ? Number(fact.rawValue) : 0
    }

    readonly property var compassDevIdFacts: [_fact("COMPASS_DEV_ID"), _fact("COMPASS_DEV_ID2"), _fact("COMPASS_DEV_ID3")]
    readonly property var compassUseFacts: [_fact("COMPASS_USE"), _fact("COMPASS_USE2"), _fact("COMPASS_USE3")]
    readonly property var compassExternalFacts: [_fact("COMPASS_EXTERNAL"), _fact("COMPASS_EXTERN2"), _fact("COMPASS_EXTERN3")]
    readonly property var compassOrientFacts: [_fact("COMPASS_ORIENT"), _fact("COMPASS_ORIENT2"), _fact("COMPASS_ORIENT3")]
    readonly property var compassOffsetFacts: [
        [_fact("COMPASS_OFS_X"), _fact("COMPASS_OFS_Y"), _fact("COMPASS_OFS_Z")],
        [_fact("COMPASS_OFS2_X"), _fact("COMPASS_OFS2_Y"), _fact("COMPASS_OFS2_Z")],
        [_fact("COMPASS_OFS3_X"), _fact("COMPASS_OFS3_Y"), _fact("COMPASS_OFS3_Z")]
    ]
    readonly property bool prioritiesAvailable: _fact("COMPASS_PRIO1_ID") !== null
    readonly property var compassPrioFacts: prioritiesAvailable
                                            ? [_fact("COMPASS_PRIO1_ID"), _fact("COMPASS_PRIO2_ID"), _fact("COMPASS_PRIO3_ID")]
                                            : [null, null, null]
    readonly property Fact compassPrimaryFact: _fact("COMPASS_PRIMARY")
    readonly property Fact declinationFact: _fact("COMPASS_DEC")
    readonly property Fact autoDeclinationFact: _fact("COMPASS_AUTODEC")
    readonly property Fact autoRotationFact: _fact("COMPASS_AUTO_ROT")
    readonly property Fact boardOrientationFact: _fact("AHRS_ORIENTATION")

    readonly property var accelIdFacts: [_fact("INS_ACC_ID"), _fact("INS_ACC2_ID"), _fact("INS_ACC3_ID")].filter(f => f !== null)
    readonly property bool baroIdsAvailable: _fact("BARO1_DEVID") !== null
    readonly property var baroIdFacts: baroIdsAvailable ? [_fact("BARO1_DEVID"), _fact("BARO2_DEVID"), _fact("BARO3_DEVID")] : []

    readonly property var compassAvailable: [0, 1, 2].map(i => _int(compassDevIdFacts[i]) > 0)
    readonly property var compassCalibrated: [0, 1, 2].map(i => compassAvailable[i]
                                                           && compassOffsetFacts[i].every(f => f !== null && Number(f.rawValue) !== 0))
    readonly property var compassUsed: [0, 1, 2].map(i => compassUseFacts[i] ? Number(compassUseFacts[i].rawValue) !== 0 : true)
    readonly property var compassExternal: [0, 1, 2].map(i => compassExternalFacts[i] ? Number(compassExternalFacts[i].rawValue) !== 0 : false)
    readonly property var compassExternalKnown: [0, 1, 2].map(i => compassExternalFacts[i] !== null)
    readonly property var compassOrientation: [0, 1, 2].map(i => compassOrientFacts[i] ? Number(compassOrientFacts[i].rawValue) : 0)
    // Index of the primary compass, or -1 when the firmware has no COMPASS_PRIMARY.
    readonly property int primaryCompass: compassPrimaryFact ? Number(compassPrimaryFact.rawValue) : -1

    // The priority slot (0 to 2) holding compass i's device id, or -1 when none does.
    function prioritySlot(i) {
        var id = _int(compassDevIdFacts[i])
        for (var slot = 0; slot < 3; slot++) {
            if (compassPrioFacts[slot] && id !== 0 && Number(compassPrioFacts[slot].rawValue) === id) {
                return slot
            }
        }
        return -1
    }
}
