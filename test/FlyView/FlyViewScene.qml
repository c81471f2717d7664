import QtQuick
import QtQuick.Window
import QtPositioning

import Zelvaro
import Zelvaro.Controls
import Zelvaro.FlyView

import "../QmlControls/fakes"

// The fly view over fakes: a vehicle that records calls, the settings it reads and a plan
// controller with an empty mission. The view is made only once the fakes are in place.
Window {
    id: _scene
    width: 1000
    height: 700
    visible: true

    component FlyViewSceneFact: QtObject { property var rawValue }

    property QtObject flightMapSettings: QtObject {
        property FlyViewSceneFact mapProvider: FlyViewSceneFact { rawValue: "Google" }
        property FlyViewSceneFact mapType: FlyViewSceneFact { rawValue: "Street Map" }
    }
    property QtObject flyViewSettings: QtObject {
        property FlyViewSceneFact keepMapCenteredOnVehicle: FlyViewSceneFact { rawValue: false }
        property FlyViewSceneFact goToLocationRequiresConfirmInGuided: FlyViewSceneFact { rawValue: true }
        property FlyViewSceneFact forwardFlightGoToLocationLoiterRad: FlyViewSceneFact { rawValue: 80 }
    }
    property QtObject unitsSettings: QtObject {
        property FlyViewSceneFact horizontalDistanceUnits: FlyViewSceneFact { rawValue: 1 }
    }
    property QtObject appSettings: QtObject {
        property FlyViewSceneFact virtualJoystick: FlyViewSceneFact { rawValue: false }
        property FlyViewSceneFact virtualJoystickAutoCenterThrottle: FlyViewSceneFact { rawValue: true }
        property FlyViewSceneFact virtualJoystickLeftHandedMode: FlyViewSceneFact { rawValue: false }
        property var uiScalePercent: null
    }
    property QtObject settingsManager: QtObject {
        property var appSettings: _scene.appSettings
        property var flightMapSettings: _scene.flightMapSettings
        property var flyViewSettings: _scene.flyViewSettings
        property var unitsSettings: _scene.unitsSettings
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
            property FlyViewSceneFact blocksPending: FlyViewSceneFact { rawValue: 0 }
            property FlyViewSceneFact blocksLoaded: FlyViewSceneFact { rawValue: 0 }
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
        property var missionController: _scene.mission
        property var geoFenceController: null
        property var rallyPointController: null
    }

    property alias flyView: _loader.item
    readonly property var widgets: flyView ? flyView.widgetLayer : null
    readonly property var map: flyView ? flyView.map : null
    readonly property var controller: flyView ? flyView.guidedController : null
    readonly property var joystick: flyView ? flyView.widgetLayer.virtualJoystickLoader.item : null

    GuidedActionConfirm {
        id: _confirm
        objectName: "flyViewSceneConfirm"
        guidedController: _scene.controller
        guidedValueSlider: _scene.flyView ? _scene.flyView.guidedValueSlider : null
    }
    property alias confirm: _confirm

    Loader {
        id: _loader
        anchors.fill: parent
        active: false
        sourceComponent: FlyView {
            planController: _scene.plan
        }
        onLoaded: item.guidedController.confirmDialog = _confirm
    }

    function start() {
        Zelvaro.settingsManager = settingsManager
        Zelvaro.multiVehicleManager = multiVehicleManager
        multiVehicleManager.activeVehicle = vehicle
        _loader.active = true
    }

    function stop() {
        _loader.active = false
        Zelvaro.settingsManager = null
        Zelvaro.multiVehicleManager = null
        Zelvaro.corePlugin = null
    }
}
