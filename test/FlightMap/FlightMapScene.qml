import QtQuick
import QtQuick.Window
import QtPositioning

import Zelvaro
import Zelvaro.FlightMap

import "fakes"

// A window holding a FlightMap over fakes of the managers it reads. The map is made only
// after the fakes are in the global singleton, so its first bindings see them.
Window {
    id: _scene
    width: 600
    height: 400
    visible: true

    FlightMapSceneFakes { id: _fakes }
    property alias flightMapSettings: _fakes.flightMapSettings
    property alias flyViewSettings: _fakes.flyViewSettings
    property alias unitsSettings: _fakes.unitsSettings
    property alias gimbalControllerSettings: _fakes.gimbalControllerSettings
    property alias settingsManager: _fakes.settingsManager
    property alias positionManager: _fakes.positionManager
    property alias gimbal1: _fakes.gimbal1
    property alias gimbal2: _fakes.gimbal2
    property alias vehicle: _fakes.vehicle
    property alias vehicleList: _fakes.vehicleList
    property alias multiVehicleManager: _fakes.multiVehicleManager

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
