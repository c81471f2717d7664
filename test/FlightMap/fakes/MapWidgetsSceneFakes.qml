import QtQuick
import QtPositioning

import "../../QmlControls/fakes"

// The map widgets scene's fakes: the settings, a vehicle, its camera and the manager the
// widgets read; the camera counts what it is asked.
QtObject {
    id: _fakes

    property QtObject flyViewSettings: QtObject {
        property FakeFact showAdditionalIndicatorsCompass: FakeFact { rawValue: true }
        property FakeFact lockNoseUpCompass: FakeFact { rawValue: false }
        property FakeFact keepMapCenteredOnVehicle: FakeFact { rawValue: false }
    }
    property QtObject flightMapSettings: QtObject {
        property FakeFact mapProvider: FakeFact { rawValue: "Google" }
        property FakeFact mapType: FakeFact { rawValue: "Hybrid" }
    }
    property QtObject unitsSettings: QtObject {
        property FakeFact horizontalDistanceUnits: FakeFact { rawValue: 1 }
    }
    property QtObject settingsManager: QtObject {
        property var flyViewSettings: _fakes.flyViewSettings
        property var flightMapSettings: _fakes.flightMapSettings
        property var unitsSettings: _fakes.unitsSettings
        property QtObject appSettings: QtObject { property string missionSavePath: ""; property var uiScalePercent: null }
    }

    property QtObject camera: QtObject {
        property bool hasModes: true
        property bool capturesVideo: true
        property bool capturesPhotos: true
        property bool hasVideoStream: false
        property bool hasTracking: true
        property bool hasZoom: true
        property real zoomLevel: 0
        property bool trackingEnabled: false
        property int cameraMode: 0
        property int capturePhotosState: 1
        property int captureVideoState: 1
        property string recordTimeStr: "00:00:05"
        property int storageStatus: 2
        property int resetCalls: 0
        property int formatCalls: 0
        function resetSettings() { resetCalls++ }
        function formatCard() { formatCalls++ }
        property string storageFreeStr: "12.0 GB"
        property int batteryRemaining: -1
        property string batteryRemainingStr: ""
        property string modelName: "Fake"
        property int takePhotoCalls: 0
        property int stopTakePhotoCalls: 0
        property int videoModeCalls: 0
        property int photoModeCalls: 0
        function takePhoto() { takePhotoCalls++ }
        function stopTakePhoto() { stopTakePhotoCalls++ }
        function toggleVideoRecording() { }
        function setCameraModeVideo() { videoModeCalls++ }
        function setCameraModePhoto() { photoModeCalls++ }
        // The settings the panel lists, by name; the test hands in real Facts.
        property var activeSettings: []
        property var settingFacts: ({})
        function getFact(name) { return settingFacts[name] }
    }

    property QtObject vehicle: QtObject {
        property var coordinate: QtPositioning.coordinate(47.01, 8.01)
        property var homePosition: QtPositioning.coordinate(47, 8)
        property int id: 1
        property bool armed: true
        property FakeFact roll: FakeFact { rawValue: 0 }
        property FakeFact pitch: FakeFact { rawValue: 0 }
        property FakeFact heading: FakeFact { rawValue: 7 }
        property FakeFact groundSpeed: FakeFact { rawValue: 2 }
        property FakeFact headingToHome: FakeFact { rawValue: 200 }
        property FakeFact headingToNextWP: FakeFact { rawValue: 45 }
        property QtObject gps: QtObject { property FakeFact courseOverGround: FakeFact { rawValue: 20 } }
        property var cameraTriggerPoints: ListModel { }
        property string vehicleImageOpaque: "/qmlimages/vehicleArrowOpaque.svg"
    }
    property QtObject vehicleList: QtObject { property int count: 1 }
    property QtObject multiVehicleManager: QtObject {
        property var activeVehicle: null
        property var vehicles: _fakes.vehicleList
    }
}
