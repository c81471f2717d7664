import QtQuick
import QtPositioning

import "../../QmlControls/fakes"

// The panels scene's fakes: up to three vehicles that record calls, a manager that keeps a
// selection, and the settings the panels read.
QtObject {
    id: _fakes

    component PanelsSceneSensorFact: QtObject {
        property real rawValue: NaN
        readonly property string valueString: isNaN(rawValue) ? "--.--" : rawValue.toFixed(2)
        readonly property string units: "m"
    }
    component PanelsSceneVehicle: FakeVehicle {
        // "id" cannot be written in an object's declaration.
        property int vehicleId: 1
        property int id: vehicleId
        property bool hasGripper: false
        property var coordinate: QtPositioning.coordinate(47, 8)
        property var heading: FakeFact { rawValue: 0 }
        property var cameraManager: null
        property var objectAvoidance: QtObject {
            property bool available: false
            property var distances: []
            property real increment: 0
            property real angleOffset: 0
            property int maxDistance: 0
        }
        property var distanceSensors: QtObject {
            property bool telemetryAvailable: false
            property PanelsSceneSensorFact maxDistance: PanelsSceneSensorFact { rawValue: 6 }
            property PanelsSceneSensorFact rotationNone: PanelsSceneSensorFact { }
            property PanelsSceneSensorFact rotationYaw45: PanelsSceneSensorFact { }
            property PanelsSceneSensorFact rotationYaw90: PanelsSceneSensorFact { }
            property PanelsSceneSensorFact rotationYaw135: PanelsSceneSensorFact { }
            property PanelsSceneSensorFact rotationYaw180: PanelsSceneSensorFact { }
            property PanelsSceneSensorFact rotationYaw225: PanelsSceneSensorFact { }
            property PanelsSceneSensorFact rotationYaw270: PanelsSceneSensorFact { }
            property PanelsSceneSensorFact rotationYaw315: PanelsSceneSensorFact { }
        }
        function sendGripperAction(option) { _record("sendGripperAction", arguments) }
    }

    property QtObject flyViewSettings: QtObject {
        property FakeFact showObstacleDistanceOverlay: FakeFact { rawValue: false }
    }
    property QtObject unitsSettings: QtObject {
        property FakeFact horizontalDistanceUnits: FakeFact { rawValue: 1 }
    }
    property QtObject appSettings: QtObject {
        property FakeFact enableMultiVehiclePanel: FakeFact { rawValue: true }
        property FakeFact virtualJoystick: FakeFact { rawValue: false }
        property var uiScalePercent: null
    }
    property QtObject settingsManager: QtObject {
        property var appSettings: _fakes.appSettings
        property var flyViewSettings: _fakes.flyViewSettings
        property var unitsSettings: _fakes.unitsSettings
    }

    property PanelsSceneVehicle vehicle1: PanelsSceneVehicle { vehicleId: 1 }
    property PanelsSceneVehicle vehicle2: PanelsSceneVehicle { vehicleId: 2 }
    property PanelsSceneVehicle vehicle3: PanelsSceneVehicle { vehicleId: 3 }

    // Keeps the selection as the real manager does: in the order selected, each vehicle once.
    property QtObject multiVehicleManager: QtObject {
        property var activeVehicle: null
        property var vehicles: []
        property var selectedVehicles: QtObject {
            property var list: []
            readonly property int count: list.length
            function get(index) { return list[index] }
        }
        function selectVehicle(id) {
            const vehicle = vehicles.find(v => v.id === id)
            if (vehicle && !selectedVehicles.list.some(v => v.id === id)) {
                selectedVehicles.list = selectedVehicles.list.concat([vehicle])
            }
        }
        function deselectVehicle(id) { selectedVehicles.list = selectedVehicles.list.filter(v => v.id !== id) }
        function deselectAllVehicles() { selectedVehicles.list = [] }
    }

    property QtObject mission: QtObject {
        property bool containsItems: false
        property var visualItems: QtObject { property int count: 0 }
        property int currentMissionIndex: 0
        property int resumeMissionIndex: 0
        signal resumeMissionUploadFail()
    }
}
