import QtQuick
import QtQuick.Window
import QtPositioning

import Zelvaro
import Zelvaro.Controls
import Zelvaro.FlyView

import "../QmlControls/fakes"

// The fly view's widget layer, the obstacle overlays and the proximity radar over fakes: up to
// three vehicles that record calls, a manager that keeps a selection, and a map that is just a
// scale. Everything is made only once the fakes are in place.
Window {
    id: _scene
    width: 1000
    height: 700
    visible: true

    component PanelsSceneFact: QtObject { property var rawValue }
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
        property var heading: PanelsSceneFact { rawValue: 0 }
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
        property PanelsSceneFact showObstacleDistanceOverlay: PanelsSceneFact { rawValue: false }
    }
    property QtObject unitsSettings: QtObject {
        property PanelsSceneFact horizontalDistanceUnits: PanelsSceneFact { rawValue: 1 }
    }
    property QtObject appSettings: QtObject {
        property PanelsSceneFact enableMultiVehiclePanel: PanelsSceneFact { rawValue: true }
        property PanelsSceneFact virtualJoystick: PanelsSceneFact { rawValue: false }
        property var uiScalePercent: null
    }
    property QtObject settingsManager: QtObject {
        property var appSettings: _scene.appSettings
        property var flyViewSettings: _scene.flyViewSettings
        property var unitsSettings: _scene.unitsSettings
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

    // A map that only scales: metresPerPixel east of its left edge, the vehicle in the middle.
    property QtObject fakeMap: QtObject {
        property real metersPerPixel: 1
        function toCoordinate(point, clip) {
            return QtPositioning.coordinate(47, 8).atDistanceAndAzimuth(point.x * metersPerPixel, 90)
        }
        function fromCoordinate(coordinate, clip) { return Qt.point(500, 350) }
    }

    property QtObject mission: QtObject {
        property bool containsItems: false
        property var visualItems: QtObject { property int count: 0 }
        property int currentMissionIndex: 0
        property int resumeMissionIndex: 0
        signal resumeMissionUploadFail()
    }

    readonly property var widgets: _loader.item ? _loader.item.widgets : null
    readonly property var mapOverlay: _loader.item ? _loader.item.mapOverlay : null
    readonly property var videoOverlay: _loader.item ? _loader.item.videoOverlay : null
    readonly property var radar: _loader.item ? _loader.item.radar : null
    readonly property var controller: _loader.item ? _loader.item.controller : null
    readonly property var confirm: _loader.item ? _loader.item.confirm : null

    Loader {
        id: _loader
        anchors.fill: parent
        active: false
        sourceComponent: Item {
            readonly property alias widgets: _widgets
            readonly property alias mapOverlay: _mapOverlay
            readonly property alias videoOverlay: _videoOverlay
            readonly property alias radar: _radar
            readonly property alias controller: _controller
            readonly property alias confirm: _confirm

            GuidedActionsController {
                id: _controller
                missionController: _scene.mission
                guidedValueSlider: _slider
                debugBuild: false
            }

            FlyViewWidgetLayer {
                id: _widgets
                anchors.fill: parent
                guidedController: _controller
            }

            ObstacleDistanceOverlayMap {
                id: _mapOverlay
                map: _scene.fakeMap
            }

            ObstacleDistanceOverlayVideo {
                id: _videoOverlay
                showText: true
            }

            ProximityRadarVideoView {
                id: _radar
            }

            GuidedActionConfirm {
                id: _confirm
                x: 100
                y: 20
                guidedController: _controller
                guidedValueSlider: _slider
            }

            GuidedValueSlider {
                id: _slider
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                visible: false
            }
        }
    }

    function start(vehicleCount) {
        const all = [vehicle1, vehicle2, vehicle3]
        multiVehicleManager.vehicles = all.slice(0, vehicleCount)
        multiVehicleManager.activeVehicle = vehicle1
        Zelvaro.settingsManager = settingsManager
        Zelvaro.multiVehicleManager = multiVehicleManager
        _loader.active = true
    }

    function stop() {
        _loader.active = false
        Zelvaro.settingsManager = null
        Zelvaro.multiVehicleManager = null
    }
}
