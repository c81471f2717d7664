import QtQuick

import "../../QmlControls/fakes"

// The video scene's fakes: a video manager, the settings the video reads, and a vehicle whose
// gimbal controller and camera record what they are asked.
QtObject {
    id: _fakes

    component Recorder: QtObject {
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

    property FakeVideoManager videoManager: FakeVideoManager {}

    property QtObject settingsManager: QtObject {
        property QtObject videoSettings: QtObject {
            property FakeFact videoFit: FakeFact { rawValue: 0 }
            property FakeFact gridLines: FakeFact { rawValue: false }
            property FakeFact streamEnabled: FakeFact { rawValue: true }
        }
        property QtObject gimbalControllerSettings: QtObject {
            property FakeFact enableOnScreenControl: FakeFact { rawValue: true }
            property FakeFact clickAndDrag: FakeFact { rawValue: false }
        }
    }

    property Recorder gimbalController: Recorder {
        property var activeGimbal: ({})
        function gimbalOnScreenControl(panpct, tiltpct, clickAndPoint, clickAndDrag) { _record("gimbalOnScreenControl", arguments) }
        function gimbalOnScreenControlStop() { _record("gimbalOnScreenControlStop", arguments) }
    }

    property Recorder camera: Recorder {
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
        property var gimbalController: _fakes.gimbalController
        property QtObject cameraManager: QtObject {
            property int currentCamera: 0
            property QtObject cameras: QtObject {
                property int count: 1
                function get(index) { return index === 0 ? _fakes.camera : null }
            }
        }
    }

    property QtObject multiVehicleManager: QtObject {
        property var activeVehicle: null
    }
}
