import QtQuick
import QtPositioning

import "../../QmlControls/fakes"

// The fly view scene's fakes: a vehicle that records calls, the settings the view reads and a
// plan controller with an empty mission.
QtObject {
    id: _fakes

    property QtObject flightMapSettings: QtObject {
        property FakeFact mapProvider: FakeFact { rawValue: "Google" }
        property FakeFact mapType: FakeFact { rawValue: "Street Map" }
    }
    property QtObject flyViewSettings: QtObject {
        property FakeFact keepMapCenteredOnVehicle: FakeFact { rawValue: false }
        property FakeFact goToLocationRequiresConfirmInGuided: FakeFact { rawValue: true }
        property FakeFact forwardFlightGoToLocationLoiterRad: FakeFact { rawValue: 80 }
    }
    property QtObject unitsSettings: QtObject {
        property FakeFact horizontalDistanceUnits: FakeFact { rawValue: 1 }
    }
    property QtObject appSettings: QtObject {
        property FakeFact virtualJoystick: FakeFact { rawValue: false }
        property FakeFact virtualJoystickAutoCenterThrottle: FakeFact { rawValue: true }
        property FakeFact virtualJoystickLeftHandedMode: FakeFact { rawValue: false }
        property var uiScalePercent: null
    }
    property QtObject settingsManager: QtObject {
        property var appSettings: _fakes.appSettings
        property var flightMapSettings: _fakes.flightMapSettings
        property var flyViewSettings: _fakes.flyViewSettings
        property var unitsSettings: _fakes.unitsSettings
    }

    property FakeVehicle vehicle: FakeVehicle {
        property var coordinate: QtPositioning.coordinate()
        property string gotoFlightMode: "Position"
        property bool orbitActive: false
        property bool isROIEnabled: false
        property var orbitMapCircle: null
        property var cameraTriggerPoints: null
        property bool initialConnectComplete: true
        property bool usingHighLatencyLink: false
        property bool rover: false
        property bool requiresGpsFix: false
        property string prearmError: ""
        property var ekfStatus: null
        property var vibration: null
        property var terrain: QtObject {
            property FakeFact blocksPending: FakeFact { rawValue: 0 }
            property FakeFact blocksLoaded: FakeFact { rawValue: 0 }
        }
        function virtualTabletJoystickValue(roll, pitch, yaw, thrust) { _record("virtualTabletJoystickValue", arguments) }
        property var trajectoryPoints: QtObject {
            property var points: []
            function list() { return points }
            signal pointAdded(var coordinate)
            signal updateLastPoint(var coordinate)
            signal pointsCleared()
        }
        signal roiCoordChanged(var coordinate)
    }

    property QtObject multiVehicleManager: QtObject {
        property var activeVehicle: null
        property var vehicles: null
        property var selectedVehicles: null
    }

    property QtObject mission: QtObject {
        property bool containsItems: false
        property var visualItems: QtObject { property int count: 0 }
        property int currentMissionIndex: 0
        property int resumeMissionIndex: 0
        signal resumeMissionUploadFail()
        signal newItemsFromVehicle()
    }
    property QtObject plan: QtObject {
        property var missionController: _fakes.mission
        property var geoFenceController: null
        property var rallyPointController: null
    }
}
