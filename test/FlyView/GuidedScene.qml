import QtQuick
import QtQuick.Window
import QtPositioning

import Zelvaro
import Zelvaro.FlyView

import "fakes"

// The guided actions as the fly view wires them, over a fake vehicle and mission.
Window {
    id: _scene
    width: 1000
    height: 700
    visible: true

    property alias vehicle: _fakes.vehicle
    property alias controller: _controller
    property alias confirm: _confirm
    property alias slider: _slider
    property alias indicator: _indicator
    property alias mission: _fakes.mission

    GuidedSceneFakes { id: _fakes }

    // A map target marker that counts what it is told.
    QtObject {
        id: _indicator
        property int confirmed: 0
        property int cancelled: 0
        function actionConfirmed() { confirmed++ }
        function actionCancelled() { cancelled++ }
    }

    Component.onCompleted: Zelvaro.multiVehicleManager = _fakes.manager

    GuidedActionsController {
        id: _controller
        missionController: _fakes.mission
        guidedValueSlider: _slider
        debugBuild: false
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
        objectName: "slider"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
    }
}
