import QtQuick
import QtQuick.Window

import Zelvaro
import Zelvaro.FlyView

// The fly view's video alone, 800 x 600, over fakes: a video manager, the settings it
// reads, and a vehicle whose gimbal controller and camera record what they are asked.
Window {
    id: _scene
    width: 800
    height: 600
    visible: true

    component FlyViewVideoSceneFact: QtObject { property var rawValue }
    component FlyViewVideoSceneRecorder: QtObject {
        property var calls: []
        function _record(name, args) {
            var parts = []
            for (var i = 0; i < args.length; i++) {
                var a = args[i]
                parts.push(typeof a === "number" ? String(Math.round(a * 1000) / 1000)
                           : (a !== null && typeof a === "object" && a.width !== undefined)
                             ? [a.x, a.y, a.width, a.height].map(v => Math.round(v * 1000) / 1000).join(" ")
                           : (a !== null && typeof a === "object" && a.x !== undefined)
                             ? [a.x, a.y].map(v => Math.round(v * 1000) / 1000).join(" ")
                           : String(a))
            }
            calls = calls.concat([name + "(" + parts.join(",") + ")"])
        }
    }

    property FlyViewVideoFakeManager videoManager: FlyViewVideoFakeManager {}

    property QtObject settingsManager: QtObject {
        property QtObject videoSettings: QtObject {
            property FlyViewVideoSceneFact videoFit: FlyViewVideoSceneFact { rawValue: 0 }
            property FlyViewVideoSceneFact gridLines: FlyViewVideoSceneFact { rawValue: false }
            property FlyViewVideoSceneFact streamEnabled: FlyViewVideoSceneFact { rawValue: true }
        }
        property QtObject gimbalControllerSettings: QtObject {
            property FlyViewVideoSceneFact enableOnScreenControl: FlyViewVideoSceneFact { rawValue: true }
            property FlyViewVideoSceneFact clickAndDrag: FlyViewVideoSceneFact { rawValue: false }
        }
    }

    property FlyViewVideoSceneRecorder gimbalController: FlyViewVideoSceneRecorder {
        property var activeGimbal: ({})
        function gimbalOnScreenControl(panpct, tiltpct, clickAndPoint, clickAndDrag) { _record("gimbalOnScreenControl", arguments) }
        function gimbalOnScreenControlStop() { _record("gimbalOnScreenControlStop", arguments) }
    }

    property FlyViewVideoSceneRecorder camera: FlyViewVideoSceneRecorder {
        property bool hasZoom: true
        property bool trackingEnabled: false
        property bool supportsTrackingPoint: true
        property bool supportsTrackingRect: true
        property bool trackingImageIsActive: false
        property bool trackingImageIsPoint: false
        property point trackingImagePoint: Qt.point(0, 0)
        property real trackingImageRadius: 0
        property rect trackingImageRect: Qt.rect(0, 0, 0, 0)
        property int thermalMode: 0
        property real thermalOpacity: 50
        function stepZoom(step) { _record("stepZoom", arguments) }
        function startTrackingPoint(point, radius) { _record("startTrackingPoint", arguments) }
        function startTrackingRect(rect) { _record("startTrackingRect", arguments) }
    }

    property QtObject vehicle: QtObject {
        property var gimbalController: _scene.gimbalController
        property QtObject cameraManager: QtObject {
            property int currentCamera: 0
            property QtObject cameras: QtObject {
                property int count: 1
                function get(index) { return index === 0 ? _scene.camera : null }
            }
        }
    }

    property QtObject multiVehicleManager: QtObject {
        property var activeVehicle: null
    }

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
