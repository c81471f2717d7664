import QtQuick
import QtQuick.Window

import Zelvaro
import Zelvaro.FlyView

import "fakes"

// The fly view's video alone, 800 x 600, over fakes: a video manager, the settings it
// reads, and a vehicle whose gimbal controller and camera record what they are asked.
Window {
    id: _scene
    width: 800
    height: 600
    visible: true

    FlyViewVideoSceneFakes { id: _fakes }
    property alias videoManager: _fakes.videoManager
    property alias settingsManager: _fakes.settingsManager
    property alias gimbalController: _fakes.gimbalController
    property alias camera: _fakes.camera
    property alias vehicle: _fakes.vehicle
    property alias multiVehicleManager: _fakes.multiVehicleManager

    property alias video: _loader.item

    Loader {
        id: _loader
        anchors.fill: parent
        active: false
        sourceComponent: FlyViewVideo {}
        // Alone, the video is the full-window item.
        onLoaded: item.pipState.state = item.pipState.fullState
    }

    function start() {
        Zelvaro.videoManager = videoManager
        Zelvaro.settingsManager = settingsManager
        Zelvaro.multiVehicleManager = multiVehicleManager
        multiVehicleManager.activeVehicle = vehicle
        _loader.active = true
    }

    function stop() {
        _loader.active = false
        Zelvaro.videoManager = null
        Zelvaro.settingsManager = null
        Zelvaro.multiVehicleManager = null
    }

    function clearCalls() {
        gimbalController.calls = []
        camera.calls = []
        videoManager.calls = []
    }
}
