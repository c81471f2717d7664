import QtQuick
import QtPositioning

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.Logging

// What the fly view knows about guided actions: which are offered, how each is confirmed
// and what each does on the active vehicle.
Item {
    id: _root

    property var missionController
    property var confirmDialog
    property var guidedValueSlider
    property var fwdFlightGotoMapCircle
    property var orbitMapCircle
    // Stands in for the build type in tests; the RC RSSI gate only applies outside debug builds.
    property bool debugBuild: ScreenTools.isDebug

    readonly property int actionRTL: 1
    readonly property int actionLand: 2
    readonly property int actionTakeoff: 3
    readonly property int actionArm: 4
    readonly property int actionDisarm: 5
    readonly property int actionEmergencyStop: 6
    readonly property int actionChangeAlt: 7
    readonly property int actionGoto: 8
    readonly property int actionSetWaypoint: 9
    readonly property int actionOrbit: 10
    readonly property int actionLandAbort: 11
    readonly property int actionStartMission: 12
    readonly property int actionContinueMission: 13
    readonly property int actionResumeMission: 14
    readonly property int _actionUnused: 15
    readonly property int actionResumeMissionUploadFail: 16
    readonly property int actionPause: 17
    readonly property int actionMVPause: 18
    readonly property int actionMVStartMission: 19
    readonly property int actionROI: 20
    readonly property int actionForceArm: 21
    readonly property int actionChangeSpeed: 22
    readonly property int actionSetHome: 24
    readonly property int actionSetEstimatorOrigin: 25
    readonly property int actionSetFlightMode: 26
    readonly property int actionChangeHeading: 27
    readonly property int actionMVArm: 28
    readonly property int actionMVDisarm: 29
    readonly property int actionChangeLoiterRadius: 30
    readonly property int customActionStart: 10000

    readonly property string armTitle: qsTr("Arm")
    readonly property string forceArmTitle: qsTr("Force Arm")
    readonly property string disarmTitle: qsTr("Disarm")
    readonly property string rtlTitle: qsTr("Return")
    readonly property string takeoffTitle: qsTr("Takeoff")
    readonly property string gotoTitle: qsTr("Go To Location")
    readonly property string landTitle: qsTr("Land")
    readonly property string startMissionTitle: qsTr("Start Mission")
    readonly property string mvStartMissionTitle: qsTr("Start Mission (MV)")
    readonly property string continueMissionTitle: qsTr("Continue Mission")
    readonly property string resumeMissionUploadFailTitle: qsTr("Resume FAILED")
    readonly property string pauseTitle: qsTr("Pause")
    readonly property string mvPauseTitle: qsTr("Pause (MV)")
    readonly property string mvArmTitle: qsTr("Arm (MV)")
    readonly property string mvDisarmTitle: qsTr("Disarm (MV)")
    readonly property string changeAltTitle: qsTr("Change Altitude")
    readonly property string changeLoiterRadiusTitle: qsTr("Change Loiter Radius")
    readonly property string orbitTitle: qsTr("Orbit")
    readonly property string landAbortTitle: qsTr("Land Abort")
    readonly property string setWaypointTitle: qsTr("Set Waypoint")
    readonly property string roiTitle: qsTr("ROI")
    readonly property string setHomeTitle: qsTr("Set Home")
    readonly property string setEstimatorOriginTitle: qsTr("Set Estimator Origin")
    readonly property string setFlightModeTitle: qsTr("Set Flight Mode")
    readonly property string changeHeadingTitle: qsTr("Change Heading")
    readonly property string emergencyStopTitle: qsTr("EMERGENCY STOP")
    readonly property string changeSpeedTitle: _vehicleInFwdFlight ? qsTr("Change Airspeed") : qsTr("Change Max Ground Speed")

    readonly property string armMessage: qsTr("Arm the vehicle.")
    readonly property string forceArmMessage: qsTr("WARNING: This will force arming of the vehicle bypassing any safety checks.")
    readonly property string disarmMessage: qsTr("Disarm the vehicle")
    readonly property string emergencyStopMessage: qsTr("WARNING: THIS WILL STOP ALL MOTORS. IF VEHICLE IS CURRENTLY IN THE AIR IT WILL CRASH.")
    readonly property string takeoffMessage: qsTr("Takeoff and hold position")
    readonly property string startMissionMessage: qsTr("Takeoff and start the current mission")
    readonly property string mvStartMissionMessage: qsTr("Takeoff and start the current mission for selected vehicles")
    readonly property string continueMissionMessage: qsTr("Continue the mission from the current waypoint")
    readonly property string resumeMissionUploadFailMessage: qsTr("Upload of resume mission failed. Confirm to retry upload")
    readonly property string landMessage: qsTr("Land the vehicle at the current position")
    readonly property string rtlMessage: qsTr("Return to the launch position of the vehicle")
    readonly property string changeAltMessage: qsTr("Change the altitude of the vehicle up or down")
    readonly property string changeLoiterRadiusMessage: qsTr("Change the forward flight loiter radius")
    readonly property string gotoMessage: qsTr("Move the vehicle to the specified location")
    readonly property string setWaypointMessage: qsTr("Adjust current waypoint to %1")
    readonly property string orbitMessage: qsTr("Orbit the vehicle around the specified location")
    readonly property string landAbortMessage: qsTr("Abort the landing sequence")
    readonly property string pauseMessage: qsTr("Pause at current position")
    readonly property string mvPauseMessage: qsTr("Pause selected vehicles at their current position")
    readonly property string mvArmMessage: qsTr("Arm selected vehicles.")
    readonly property string mvDisarmMessage: qsTr("Disarm selected vehicles.")
    readonly property string roiMessage: qsTr("Make the specified location a Region Of Interest")
    readonly property string setHomeMessage: qsTr("Set vehicle home as the specified location. This will affect Return to Home position")
    readonly property string setEstimatorOriginMessage: qsTr("Make the specified location the estimator origin")
    readonly property string setFlightModeMessage: qsTr("Set the vehicle flight mode to %1")
    readonly property string changeHeadingMessage: qsTr("Set the vehicle heading towards the specified location")
    readonly property string changeSpeedMessage: _vehicleInFwdFlight ? qsTr("Change the equivalent airspeed setpoint")
                                                                     : qsTr("Change the maximum horizontal cruise speed")

    readonly property bool guidedUIVisible: confirmDialog ? confirmDialog.visible : false

    readonly property bool showEmergenyStop: _guidedActionsEnabled && !_hideEmergenyStop && _vehicleArmed && _vehicleFlying
    readonly property bool showArm: _guidedActionsEnabled && !_vehicleArmed && _canArm
    readonly property bool showForceArm: _guidedActionsEnabled && !_vehicleArmed
    readonly property bool showDisarm: _guidedActionsEnabled && _vehicleArmed && !_vehicleFlying
    readonly property bool showRTL: _guidedActionsEnabled && _haveVehicle && _vehicleArmed && _supports("guidedMode") && _vehicleFlying && !_vehicleInRTLMode
    readonly property bool showTakeoff: _guidedActionsEnabled && _haveVehicle
                                        && (_supports("guidedTakeoffWithAltitude") || _supports("guidedTakeoffWithoutAltitude"))
                                        && !_vehicleFlying && _canTakeoff
    readonly property bool showLand: _guidedActionsEnabled && _haveVehicle && _supports("guidedMode") && _vehicleArmed && !_fixedWing && !_vehicleInLandMode
    readonly property bool showStartMission: _guidedActionsEnabled && _missionAvailable && !_missionActive && !_vehicleFlying && _canStartMission
    readonly property bool showContinueMission: _guidedActionsEnabled && _missionAvailable && !_missionActive && _vehicleArmed && _vehicleFlying
                                                && _currentMissionIndex < _visualItemsCount - 1
    readonly property bool showPause: _guidedActionsEnabled && _haveVehicle && _vehicleArmed && _supports("pauseVehicle") && _vehicleFlying
                                      && !_vehiclePaused && !_fixedWingOnApproach
    readonly property bool showChangeAlt: _guidedActionsEnabled && _haveVehicle && _vehicleFlying && _supports("guidedMode") && _vehicleArmed && !_missionActive
    readonly property bool showChangeLoiterRadius: showChangeAlt && _vehicleInFwdFlight && !!fwdFlightGotoMapCircle && fwdFlightGotoMapCircle.visible === true
    readonly property bool showChangeSpeed: showChangeAlt && _speedLimitsAvailable
    readonly property bool showOrbit: _guidedActionsEnabled && _haveVehicle && _vehicleFlying && _orbitSupported && !_missionActive
                                      && _homePositionValid
    readonly property bool showROI: _guidedActionsEnabled && _vehicleFlying && _roiSupported
    readonly property bool showLandAbort: _guidedActionsEnabled && _vehicleFlying && _fixedWingOnApproach
    readonly property bool showGotoLocation: _guidedActionsEnabled && _vehicleFlying
    readonly property bool showSetHome: _guidedActionsEnabled
    readonly property bool showSetEstimatorOrigin: _haveVehicle && !(_sensorsPresentBits & 32)
    readonly property bool showChangeHeading: _guidedActionsEnabled && _vehicleFlying
    readonly property bool showResumeMission: _haveVehicle && !_vehicleArmed && _vehicleWasFlying && _missionAvailable
                                              && _resumeMissionIndex > 0 && _resumeMissionIndex < _visualItemsCount - 2

    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? (Zelvaro.multiVehicleManager.activeVehicle ?? null) : null
    readonly property bool _haveVehicle: !!_activeVehicle
    readonly property var _vehicleSupports: _haveVehicle ? (_activeVehicle.supports ?? null) : null
    readonly property bool _vehicleArmed: _haveVehicle && _activeVehicle.armed === true
    readonly property bool _vehicleFlying: _haveVehicle && _activeVehicle.flying === true
    readonly property bool _vehicleLanding: _haveVehicle && _activeVehicle.landing === true
    readonly property bool _vehicleInFwdFlight: _haveVehicle && _activeVehicle.inFwdFlight === true
    readonly property bool _fixedWing: _haveVehicle && _activeVehicle.fixedWing === true
    readonly property string _flightMode: _haveVehicle ? (_activeVehicle.flightMode ?? "") : ""
    readonly property int _sensorsPresentBits: _haveVehicle ? (_activeVehicle.sensorsPresentBits ?? 0) : 0
    property bool _vehiclePaused: false
    property bool _vehicleInRTLMode: false
    property bool _vehicleInLandMode: false
    property bool _vehicleInMissionMode: false
    property bool _vehicleWasFlying: false
    readonly property bool _missionAvailable: !!missionController && missionController.containsItems === true
    readonly property int _visualItemsCount: missionController && missionController.visualItems ? missionController.visualItems.count : 0
    readonly property int _currentMissionIndex: missionController ? (missionController.currentMissionIndex ?? -1) : -1
    readonly property int _resumeMissionIndex: missionController ? (missionController.resumeMissionIndex ?? -1) : -1
    readonly property bool _missionActive: _vehicleArmed && (_vehicleInLandMode || _vehicleInRTLMode || _vehicleInMissionMode)
    readonly property bool _fixedWingOnApproach: _fixedWing && _vehicleLanding
    readonly property real _rcRSSI: _haveVehicle && _activeVehicle.rcRSSI !== undefined ? Number(_factRawValue(_activeVehicle.rcRSSI)) : 0
    readonly property bool _rcRSSIAvailable: _rcRSSI > 0 && _rcRSSI <= 100
    readonly property var _options: Zelvaro.corePlugin && Zelvaro.corePlugin.options ? Zelvaro.corePlugin.options : null
    readonly property var _flyViewOptions: _options ? (_options.flyView ?? null) : null
    readonly property bool _guidedActionsEnabled: (_options && _options.guidedActionsRequireRCRSSI && !debugBuild)
                                                  ? (_haveVehicle && _rcRSSIAvailable) : _haveVehicle
    readonly property bool _speedLimitsAvailable: _haveVehicle && (_vehicleInFwdFlight ? _activeVehicle.haveFWSpeedLimits === true
                                                                                       : _activeVehicle.haveMRSpeedLimits === true)
    readonly property var _appSettings: Zelvaro.settingsManager ? (Zelvaro.settingsManager.appSettings ?? null) : null
    readonly property var _flyViewSettings: Zelvaro.settingsManager ? (Zelvaro.settingsManager.flyViewSettings ?? null) : null
    readonly property bool _useChecklist: _settingValue(_appSettings, "useChecklist") === true && !!_options
                                          && String(_options.preFlightChecklistUrl ?? "") !== ""
    readonly property bool _enforceChecklist: _useChecklist && _settingValue(_appSettings, "enforceChecklist") === true
    // Vehicle.CheckListPassed
    readonly property bool _checklistPassed: !_enforceChecklist || (_haveVehicle && _activeVehicle.checkListState === 1)
    readonly property var _report: _haveVehicle ? (_activeVehicle.healthAndArmingCheckReport ?? null) : null
    readonly property bool _reportSupported: !!_report && _report.supported === true
    readonly property bool _canArm: _checklistPassed && (!_reportSupported || _report.canArm === true)
    readonly property bool _canTakeoff: _checklistPassed && (!_reportSupported || _report.canTakeoff === true)
    readonly property bool _canStartMission: _checklistPassed && (!_reportSupported || _report.canStartMission === true)
    readonly property bool _hideEmergenyStop: !(_flyViewOptions && _flyViewOptions.guidedBarShowEmergencyStop === true)
    readonly property bool _hideOrbit: !(_flyViewOptions && _flyViewOptions.guidedBarShowOrbit === true)
    readonly property bool _hideROI: !(_flyViewOptions && _flyViewOptions.guidedBarShowROI === true)
    readonly property bool _orbitSupported: !_hideOrbit && _supports("orbitMode")
    readonly property bool _roiSupported: !_hideROI && _supports("roiMode")
    readonly property bool _homePositionValid: _haveVehicle && !!_activeVehicle.homePosition && _activeVehicle.homePosition.isValid
                                               && !isNaN(_activeVehicle.homePosition.altitude)
    property var _actionData

    function _supports(name) {
        return !!_vehicleSupports && _vehicleSupports[name] === true
    }

    function _factRawValue(value) {
        return value !== null && typeof value === "object" && value.rawValue !== undefined ? value.rawValue : value
    }

    function _settingValue(group, name) {
        return group && group[name] ? group[name].rawValue : undefined
    }

    // A setting in the user's units.
    function _settingCooked(group, name) {
        return group && group[name] ? Number(group[name].value) : undefined
    }

    function _units() {
        return Zelvaro.unitsConversion
    }

    function _toVertical(meters) {
        const units = _units()
        return units ? Number(units.metersToAppSettingsVerticalDistanceUnits(meters)) : meters
    }

    function _fromVertical(value) {
        const units = _units()
        return units ? Number(units.appSettingsVerticalDistanceUnitsToMeters(value)) : value
    }

    function _toSpeed(metersSecond) {
        const units = _units()
        return units ? Number(units.metersSecondToAppSettingsSpeedUnits(metersSecond)) : metersSecond
    }

    function _fromSpeed(value) {
        const units = _units()
        return units ? Number(units.appSettingsSpeedUnitsToMetersSecond(value)) : value
    }

    function _round1(value) {
        return Math.round(value * 10) / 10
    }

    on_FlightModeChanged: {
        const vehicle = _activeVehicle
        _vehiclePaused = !!vehicle && _flightMode === vehicle.pauseFlightMode
        _vehicleInRTLMode = !!vehicle && (_flightMode === vehicle.rtlFlightMode || _flightMode === vehicle.smartRTLFlightMode)
        _vehicleInLandMode = !!vehicle && _flightMode === vehicle.landFlightMode
        _vehicleInMissionMode = !!vehicle && _flightMode === vehicle.missionFlightMode
        _logState()
    }
    on_VehicleFlyingChanged: {
        if (!_vehicleFlying) {
            _vehicleWasFlying = true
        }
        _logState()
    }
    on_VehicleArmedChanged: _logState()
    on_VisualItemsCountChanged: _logState()
    on_MissionActiveChanged: _logState()
    on_CurrentMissionIndexChanged: _log("_currentMissionIndex(" + _currentMissionIndex + ")")
    on_ResumeMissionIndexChanged: _log("_resumeMissionIndex(" + _resumeMissionIndex + ")")
    onShowResumeMissionChanged: _log("showResumeMission(" + showResumeMission + ")")
    onShowStartMissionChanged: {
        _log("showStartMission(" + showStartMission + ")")
        if (showStartMission && _automaticMissionPopups()) {
            confirmAction(actionStartMission)
        }
    }
    onShowContinueMissionChanged: {
        _log("showContinueMission(" + showContinueMission + ")")
        if (showContinueMission && _automaticMissionPopups()) {
            confirmAction(actionContinueMission)
        }
    }
    onShowLandAbortChanged: {
        if (showLandAbort) {
            confirmAction(actionLandAbort)
        }
    }

    Connections {
        target: _root.missionController ?? null
        ignoreUnknownSignals: true
        function onResumeMissionUploadFail() {
            _root.confirmAction(_root.actionResumeMissionUploadFail)
        }
    }

    CustomGuidedActionsController { id: _customController }

    function _automaticMissionPopups() {
        return _settingValue(_flyViewSettings, "enableAutomaticMissionPopups") === true
    }

    function _logEnabled() {
        return ZVRLoggingCategoryManager.isCategoryEnabled("QMLControls.GuidedActionsController")
    }

    function _log(text) {
        if (_logEnabled()) {
            console.log("GuidedActionsControllerLog:", text)
        }
    }

    function _logState() {
        if (!_logEnabled()) {
            return
        }
        _log(("_activeVehicle(%1) _vehicleArmed(%2) guidedModeSupported(%3) _vehicleFlying(%4) _vehicleWasFlying(%5) "
              + "_vehicleInRTLMode(%6) pauseVehicleSupported(%7) _vehiclePaused(%8) _flightMode(%9) _visualItemsCount(%10) "
              + "roiSupported(%11) orbitSupported(%12) _missionActive(%13) _hideROI(%14) _hideOrbit(%15)")
             .arg(_haveVehicle).arg(_vehicleArmed).arg(_supports("guidedMode")).arg(_vehicleFlying).arg(_vehicleWasFlying)
             .arg(_vehicleInRTLMode).arg(_supports("pauseVehicle")).arg(_vehiclePaused).arg(_flightMode).arg(_visualItemsCount)
             .arg(_roiSupported).arg(_orbitSupported).arg(_missionActive).arg(_hideROI).arg(_hideOrbit))
    }

    function armVehicleRequest() {
        confirmAction(actionArm)
    }

    function forceArmVehicleRequest() {
        confirmAction(actionForceArm)
    }

    function disarmVehicleRequest() {
        confirmAction(showEmergenyStop ? actionEmergencyStop : actionDisarm)
    }

    function closeAll() {
        if (confirmDialog) {
            confirmDialog.visible = false
        }
        if (guidedValueSlider) {
            guidedValueSlider.visible = false
        }
    }

    function setupSlider(actionCode) {
        if (!guidedValueSlider || !_haveVehicle) {
            return
        }
        const vehicle = _activeVehicle
        if (actionCode === actionTakeoff) {
            const minimum = _toVertical(vehicle.minimumTakeoffAltitudeMeters())
            guidedValueSlider.setupSlider(GuidedValueSlider.Takeoff, minimum, _settingCooked(_flyViewSettings, "guidedMaximumAltitude") ?? _toVertical(121.92),
                                          minimum, qsTr("Height (rel)"))
        } else if (actionCode === actionChangeSpeed) {
            if (_vehicleInFwdFlight) {
                guidedValueSlider.setupSlider(GuidedValueSlider.Speed, _round1(_toSpeed(vehicle.minimumEquivalentAirspeed())),
                                              _round1(_toSpeed(vehicle.maximumEquivalentAirspeed())),
                                              _toSpeed(_factRawValue(vehicle.airSpeed)), qsTr("Airspeed"))
            } else if (vehicle.haveMRSpeedLimits) {
                const maximum = vehicle.maximumHorizontalSpeedMultirotorMetersSecond()
                guidedValueSlider.setupSlider(GuidedValueSlider.Speed, _round1(_toSpeed(0.1)), _round1(_toSpeed(maximum)),
                                              _round1(_toSpeed(maximum / 2)), qsTr("Speed"))
            } else {
                console.error("setupSlider called for inapproproate change speed action")
            }
        } else if (actionCode === actionChangeAlt || actionCode === actionOrbit || actionCode === actionGoto || actionCode === actionPause) {
            guidedValueSlider.setupSlider(GuidedValueSlider.Altitude, _settingCooked(_flyViewSettings, "guidedMinimumAltitude") ?? _toVertical(2),
                                          _settingCooked(_flyViewSettings, "guidedMaximumAltitude") ?? _toVertical(121.92),
                                          _toVertical(_factRawValue(vehicle.altitudeRelative) ?? 0), qsTr("Alt (rel)"))
        }
    }

    // One row per action: how its confirmation reads and what it does. title and message give
    // the texts (message is handed the action's data), shown the condition that hides an open
    // confirmation, refuse when it is not asked at all, slider whether it asks for a value,
    // immediate false when the confirmation waits, prepare what else the confirmation sets up;
    // run does it on the vehicle (false: it failed), anyVehicle when it acts on the selected
    // vehicles without an active one, and noConfirm when it runs with no confirmation.
    property var _actionTable: null

    function _actionRow(actionCode) {
        if (!_actionTable) {
            _actionTable = _makeActionTable()
        }
        return _actionTable[actionCode]
    }

    function _changeAltitude(vehicle, sliderOutputValue, pause) {
        vehicle.guidedModeChangeAltitude(_fromVertical(sliderOutputValue) - Number(_factRawValue(vehicle.altitudeRelative)),
                                         pause)
    }

    function _forEachSelected(fn) {
        const selected = Zelvaro.multiVehicleManager && Zelvaro.multiVehicleManager.selectedVehicles
                       ? Zelvaro.multiVehicleManager.selectedVehicles : null
        if (!selected) {
            return
        }
        for (let i = 0; i < selected.count; i++) {
            fn(selected.get(i))
        }
    }

    function _makeActionTable() {
        const resume = () => { missionController.resumeMission(missionController.resumeMissionIndex) }
        const table = {}
        table[actionArm] = { title: () => armTitle, message: () => armMessage, shown: () => showArm,
            refuse: () => _vehicleFlying || !_guidedActionsEnabled, run: (v) => { v.armed = true } }
        table[actionForceArm] = { title: () => forceArmTitle, message: () => forceArmMessage, shown: () => showForceArm,
            run: (v) => { v.forceArm() } }
        table[actionDisarm] = { title: () => disarmTitle, message: () => disarmMessage, shown: () => showDisarm,
            refuse: () => _vehicleFlying, run: (v) => { v.armed = false } }
        table[actionEmergencyStop] = { title: () => emergencyStopTitle, message: () => emergencyStopMessage,
            shown: () => showEmergenyStop, run: (v) => { v.emergencyStop() } }
        table[actionChangeAlt] = { title: () => changeAltTitle, message: () => changeAltMessage, shown: () => showChangeAlt,
            slider: () => true, run: (v, d, s) => _changeAltitude(v, s, false) }
        table[actionGoto] = { title: () => gotoTitle, message: () => gotoMessage, shown: () => showGotoLocation,
            run: (v, d) => {
                const loiter = _vehicleInFwdFlight ? Number(_settingValue(_flyViewSettings, "forwardFlightGoToLocationLoiterRad") ?? 0) : 0
                return v.guidedModeGotoLocation(d, loiter) !== false
            } }
        table[actionOrbit] = { title: () => orbitTitle, message: () => orbitMessage, shown: () => showOrbit,
            slider: () => true, run: (v, d, s) => {
                const circle = orbitMapCircle
                const radius = Number(_factRawValue(circle.radius)) * (circle.clockwiseRotation ? 1 : -1)
                v.guidedModeOrbit(circle.center, radius, v.homePosition.altitude + _fromVertical(s))
            } }
        table[actionLandAbort] = { title: () => landAbortTitle, message: () => landAbortMessage, shown: () => showLandAbort,
            run: (v) => { v.abortLanding(50) } }
        table[actionPause] = { title: () => pauseTitle, message: () => pauseMessage, shown: () => showPause,
            slider: () => true, run: (v, d, s) => _changeAltitude(v, s, true) }
        table[actionROI] = { title: () => roiTitle, message: () => roiMessage, shown: () => showROI,
            run: (v, d) => { v.guidedModeROI(d) } }
        table[actionSetHome] = { title: () => setHomeTitle, message: () => setHomeMessage, shown: () => showSetHome,
            run: (v, d) => { v.doSetHome(d) } }
        table[actionChangeLoiterRadius] = { title: () => changeLoiterRadiusTitle, message: () => changeLoiterRadiusMessage,
            shown: () => showChangeLoiterRadius,
            prepare: () => {
                if (fwdFlightGotoMapCircle) {
                    confirmDialog.mapIndicator = fwdFlightGotoMapCircle
                    fwdFlightGotoMapCircle.startLoiterRadiusEdit()
                }
            },
            run: (v) => {
                const circle = fwdFlightGotoMapCircle
                const radius = Math.abs(_factRawValue(circle.radius)) * (circle.clockwiseRotation ? 1 : -1)
                return v.guidedModeGotoLocation(circle.center, radius) !== false
            } }
        table[actionResumeMissionUploadFail] = { title: () => resumeMissionUploadFailTitle,
            message: () => resumeMissionUploadFailMessage, shown: () => showResumeMission, run: resume }
        table[actionLand] = { title: () => landTitle, message: () => landMessage, shown: () => showLand,
            run: (v) => { v.guidedModeLand() } }
        table[actionRTL] = { title: () => rtlTitle, message: () => rtlMessage, shown: () => showRTL,
            prepare: () => {
                if (_supports("smartRTL")) {
                    confirmDialog.optionText = qsTr("Smart RTL")
                    confirmDialog.optionChecked = false
                }
            },
            run: (v, d, s, o) => { v.guidedModeRTL(o) } }
        table[actionTakeoff] = { title: () => takeoffTitle, message: () => takeoffMessage, shown: () => showTakeoff,
            slider: () => _supports("guidedTakeoffWithAltitude"),
            run: (v, d, s) => {
                if (_supports("guidedTakeoffWithAltitude")) {
                    v.guidedModeTakeoff(_fromVertical(s))
                } else {
                    v.startTakeoff()
                }
            } }
        table[actionStartMission] = { title: () => startMissionTitle, message: () => startMissionMessage,
            shown: () => showStartMission, immediate: false, run: (v) => { v.startMission() } }
        table[actionContinueMission] = { title: () => continueMissionTitle, message: () => continueMissionMessage,
            shown: () => showContinueMission, immediate: false, run: (v) => { v.startMission() } }
        table[actionMVStartMission] = { title: () => mvStartMissionTitle, message: () => mvStartMissionMessage,
            anyVehicle: true, run: () => _forEachSelected((v) => { if (v.armed) v.startMission() }) }
        table[actionMVPause] = { title: () => mvPauseTitle, message: () => mvPauseMessage,
            anyVehicle: true, run: () => _forEachSelected((v) => v.pauseVehicle()) }
        table[actionMVArm] = { title: () => mvArmTitle, message: () => mvArmMessage,
            anyVehicle: true, run: () => _forEachSelected((v) => { v.armed = true }) }
        table[actionMVDisarm] = { title: () => mvDisarmTitle, message: () => mvDisarmMessage,
            anyVehicle: true, run: () => _forEachSelected((v) => { v.armed = false }) }
        table[actionSetWaypoint] = { title: () => setWaypointTitle, message: (d) => setWaypointMessage.arg(d),
            run: (v, d) => { v.setCurrentMissionSequence(d) } }
        table[actionSetEstimatorOrigin] = { title: () => setEstimatorOriginTitle, message: () => setEstimatorOriginMessage,
            run: (v, d) => { v.setEstimatorOrigin(d) } }
        table[actionSetFlightMode] = { title: () => setFlightModeTitle, message: (d) => setFlightModeMessage.arg(d),
            run: (v, d) => { v.flightMode = d } }
        table[actionChangeHeading] = { title: () => changeHeadingTitle, message: () => changeHeadingMessage,
            run: (v, d) => { v.guidedModeChangeHeading(d) } }
        table[actionChangeSpeed] = { title: () => changeSpeedTitle, message: () => changeSpeedMessage,
            slider: () => true, run: (v, d, s) => {
                if (_vehicleInFwdFlight) {
                    v.guidedModeChangeEquivalentAirspeedMetersSecond(_fromSpeed(s))
                } else {
                    v.guidedModeChangeGroundSpeedMetersSecond(_fromSpeed(s))
                }
            } }
        table[actionResumeMission] = { noConfirm: true, run: resume }
        return table
    }

    function confirmAction(actionCode, actionData, mapIndicator) {
        if (!confirmDialog) {
            return
        }
        confirmDialog.confirmCancelled(mapIndicator)
        confirmDialog.action = actionCode
        confirmDialog.actionData = actionData
        confirmDialog.mapIndicator = mapIndicator
        confirmDialog.optionText = ""
        confirmDialog.optionChecked = false
        _actionData = actionData
        setupSlider(actionCode)
        const row = _actionRow(actionCode)
        if (row) {
            if (row.noConfirm || (row.refuse && row.refuse())) {
                return
            }
            confirmDialog.title = row.title()
            confirmDialog.message = row.message(actionData)
            if (row.shown) {
                const shown = row.shown
                confirmDialog.hideTrigger = Qt.binding(() => !shown())
            }
            if (row.prepare) {
                row.prepare()
            }
        } else if (!_customController.customConfirmAction(actionCode, actionData, mapIndicator, confirmDialog)) {
            console.warn("Unknown actionCode", actionCode)
            return
        }
        confirmDialog.show(!row || row.immediate !== false)
        if (guidedValueSlider) {
            guidedValueSlider.visible = !!row && !!row.slider && row.slider()
        }
    }

    function executeAction(actionCode, actionData, sliderOutputValue, optionChecked) {
        const vehicle = _activeVehicle
        const row = _actionRow(actionCode)
        if (!vehicle && actionCode < customActionStart && !(row && row.anyVehicle)) {
            return false
        }
        if (row) {
            return row.run(vehicle, actionData, sliderOutputValue, optionChecked) !== false
        }
        if (!_customController.customExecuteAction(actionCode, actionData, sliderOutputValue, optionChecked)) {
            console.warn("Internal error: unknown actionCode", actionCode)
            return false
        }
        return true
    }
}
