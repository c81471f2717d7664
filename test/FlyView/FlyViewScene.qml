import QtQuick
import QtQuick.Window
import QtPositioning

import Zelvaro
import Zelvaro.Controls
import Zelvaro.FlyView

import "fakes"

// The fly view over fakes: a vehicle that records calls, the settings it reads and a plan
// controller with an empty mission. The view is made only once the fakes are in place.
Window {
    id: _scene
    width: 1000
    height: 700
    visible: true

    FlyViewSceneFakes { id: _fakes }
    property alias flightMapSettings: _fakes.flightMapSettings
    property alias flyViewSettings: _fakes.flyViewSettings
    property alias unitsSettings: _fakes.unitsSettings
    property alias appSettings: _fakes.appSettings
    property alias settingsManager: _fakes.settingsManager
    property alias vehicle: _fakes.vehicle
    property alias multiVehicleManager: _fakes.multiVehicleManager
    property alias mission: _fakes.mission
    property alias plan: _fakes.plan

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
