import QtQuick
import QtQuick.Window
import QtPositioning

import Zelvaro
import Zelvaro.FlightMap

// Host page for the map widgets and geometry editors: a FlightMap carrying the plan view's
// centre viewport and edit toolbar, fakes of the vehicle, its camera and the plan.
Window {
    id: _scene
    width: 800
    height: 600
    visible: true
    color: "black"

    component FakeFact: QtObject { property var rawValue }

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
        property var flyViewSettings: _scene.flyViewSettings
        property var flightMapSettings: _scene.flightMapSettings
        property var unitsSettings: _scene.unitsSettings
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
        property var vehicles: _scene.vehicleList
    }

    property alias map: _loader.item

    Loader {
        id: _loader
        objectName: "flightMapLoader"
        anchors.fill: parent
        active: false
        sourceComponent: FlightMap {
            objectName: "flightMap"
            zoomLevel: 14
            center: QtPositioning.coordinate(47, 8)
            // What the plan view gives its map.
            property rect centerViewport: Qt.rect(0, 0, width, height)
            property Item planEditToolbar: _toolbar

            Rectangle {
                id: _toolbar
                objectName: "planEditToolbar"
                x: parent.centerViewport.x
                y: parent.centerViewport.y
                width: parent.centerViewport.width
                height: 40
                z: 100
                color: "transparent"
            }
        }
    }

    function start() {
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
