import QtQuick
import QtQuick.Window
import QtPositioning

import Zelvaro
import Zelvaro.FlightMap

import "fakes"

// Host page for the map widgets and geometry editors: a FlightMap carrying the plan view's
// centre viewport and edit toolbar, fakes of the vehicle, its camera and the plan.
Window {
    id: _scene
    width: 800
    height: 600
    visible: true
    color: "black"

    MapWidgetsSceneFakes { id: _fakes }
    property alias flyViewSettings: _fakes.flyViewSettings
    property alias flightMapSettings: _fakes.flightMapSettings
    property alias unitsSettings: _fakes.unitsSettings
    property alias settingsManager: _fakes.settingsManager
    property alias camera: _fakes.camera
    property alias vehicle: _fakes.vehicle
    property alias vehicleList: _fakes.vehicleList
    property alias multiVehicleManager: _fakes.multiVehicleManager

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
