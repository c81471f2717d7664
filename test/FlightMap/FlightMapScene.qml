import QtQuick
import QtQuick.Window
import QtPositioning

import Zelvaro
import Zelvaro.FlightMap

// A window holding a FlightMap over fakes of the managers it reads. The map is made only
// after the fakes are in the global singleton, so its first bindings see them.
Window {
    id: _scene
    width: 600
    height: 400
    visible: true

    component FakeFact: QtObject { property var rawValue }

    property QtObject flightMapSettings: QtObject {
        property FakeFact mapProvider: FakeFact { rawValue: "Google" }
        property FakeFact mapType: FakeFact { rawValue: "Hybrid" }
    }
    property QtObject flyViewSettings: QtObject {
        property FakeFact keepMapCenteredOnVehicle: FakeFact { rawValue: false }
    }
    property QtObject unitsSettings: QtObject {
        property FakeFact horizontalDistanceUnits: FakeFact { rawValue: 1 }
    }
    property QtObject gimbalControllerSettings: QtObject {
        property FakeFact showAzimuthIndicatorOnMap: FakeFact { rawValue: true }
    }
    property QtObject settingsManager: QtObject {
        property var flightMapSettings: _scene.flightMapSettings
        property var flyViewSettings: _scene.flyViewSettings
        property var unitsSettings: _scene.unitsSettings
        property var gimbalControllerSettings: _scene.gimbalControllerSettings
    }
    property QtObject positionManager: QtObject {
        property var gcsPosition: QtPositioning.coordinate()
        property real gcsHeading: NaN
    }

    property QtObject gimbal1: QtObject { property FakeFact absoluteYaw: FakeFact { rawValue: 90 } }
    property QtObject gimbal2: QtObject { property FakeFact absoluteYaw: FakeFact { rawValue: NaN } }
    property QtObject vehicle: QtObject {
        property var coordinate: QtPositioning.coordinate()
        property int id: 1
        property FakeFact heading: FakeFact { rawValue: 30 }
        property string vehicleImageOpaque: "/qmlimages/vehicleArrowOpaque.svg"
        property QtObject gimbalController: QtObject {
            property var gimbals: ListModel { }
            property var activeGimbal: _scene.gimbal1
        }
        property QtObject distanceSensors: QtObject {
            property bool telemetryAvailable: false
            property FakeFact maxDistance: FakeFact { rawValue: 10 }
            property FakeFact rotationNone: FakeFact { rawValue: 5 }
            property FakeFact rotationYaw45: FakeFact { rawValue: NaN }
            property FakeFact rotationYaw90: FakeFact { rawValue: 2 }
            property FakeFact rotationYaw135: FakeFact { rawValue: NaN }
            property FakeFact rotationYaw180: FakeFact { rawValue: NaN }
            property FakeFact rotationYaw225: FakeFact { rawValue: NaN }
            property FakeFact rotationYaw270: FakeFact { rawValue: NaN }
            property FakeFact rotationYaw315: FakeFact { rawValue: 1e12 }
        }
    }
    property QtObject vehicleList: QtObject { property int count: 1 }
    property QtObject multiVehicleManager: QtObject {
        property var activeVehicle: null
        property var vehicles: _scene.vehicleList
    }

    property alias map: _loader.item
    property int clicks: 0
    property int rightClicks: 0
    property int holds: 0
    property int panStarts: 0
    property int panStops: 0

    Loader {
        id: _loader
        objectName: "flightMapLoader"
        anchors.fill: parent
        active: false
        sourceComponent: FlightMap {
            objectName: "flightMap"
            zoomLevel: 10
            center: QtPositioning.coordinate(47, 8)
            onMapClicked: _scene.clicks++
            onMapRightClicked: _scene.rightClicks++
            onMapPressAndHold: _scene.holds++
            onMapPanStart: _scene.panStarts++
            onMapPanStop: _scene.panStops++
        }
    }

    function start(allowVehicle, allowGcs) {
        Zelvaro.settingsManager = settingsManager
        Zelvaro.multiVehicleManager = multiVehicleManager
        Zelvaro.zvrPositionManger = positionManager
        _loader.active = true
        map.allowVehicleLocationCenter = allowVehicle
        map.allowGCSLocationCenter = allowGcs
    }

    function stop() {
        _loader.active = false
        Zelvaro.settingsManager = null
        Zelvaro.multiVehicleManager = null
        Zelvaro.zvrPositionManger = null
    }
}
