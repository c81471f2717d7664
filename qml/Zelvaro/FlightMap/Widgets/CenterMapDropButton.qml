import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtPositioning

import Zelvaro
import Zelvaro.Controls

import "FlightMapWidgetsMath.js" as WidgetsMath

// The button that centres a map on the mission, home, the ground station or the vehicle.
DropButton {
    id: _root
    buttonImage: "/qmlimages/MapCenter.svg"
    dropDirection: dropRight
    viewportMargins: ScreenTools.defaultFontPixelWidth / 2
    lightBorders: map ? !!map.isSatelliteMap : false

    property var map: null
    property rect mapFitViewport: Qt.rect(0, 0, 0, 0)
    property bool usePlannedHomePosition: false
    property var geoFenceController: null
    property var missionController: null
    property var rallyPointController: null
    property bool showMission: true
    property bool showAllItems: true
    property bool showFollowVehicle: false
    property bool followVehicle: false

    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null

    function _home() {
        if (missionController && missionController.visualItems && missionController.visualItems.count > 0) {
            return missionController.visualItems.get(0).coordinate
        }
        return _activeVehicle ? _activeVehicle.homePosition : QtPositioning.coordinate()
    }

    // Unlike MapFitFunctions: no coordinate is skipped, no back-off, margins from mapFitViewport.
    // A map that follows the vehicle treats the move as the user's pan, or it would take the
    // vehicle back at once.
    function _centredByUser() {
        if (map && map.mapPanStart && map.mapPanStop) {
            map.mapPanStart()
            map.mapPanStop()
        }
    }

    function fitToCoordinates(coordList) {
        if (!map) {
            return
        }
        if (coordList.length === 0) {
            map.center = _home()
            return
        }
        let north = coordList[0].latitude + 90
        let south = north
        let west = coordList[0].longitude + 180
        let east = west
        for (let i = 1; i < coordList.length; i++) {
            north = Math.max(north, coordList[i].latitude + 90)
            south = Math.min(south, coordList[i].latitude + 90)
            east = Math.max(east, coordList[i].longitude + 180)
            west = Math.min(west, coordList[i].longitude + 180)
        }
        const box = WidgetsMath.boxForViewport({ north: north, south: south, east: east, west: west },
                                               mapFitViewport, map.width, map.height)
        north = box.north
        south = box.south
        east = box.east
        west = box.west
        north = Math.min(north, 180)
        south = Math.max(south, 0)
        east = Math.min(east, 360)
        west = Math.max(west, 0)
        const region = QtPositioning.rectangle(QtPositioning.coordinate(north - 90, west - 180),
                                               QtPositioning.coordinate(south - 90, east - 180))
        if (map.setVisibleRegion) {
            map.setVisibleRegion(region)
        } else {
            map.visibleRegion = region
        }
    }

    function missionCoordinates() {
        const list = []
        const home = _home()
        if (home && home.isValid) {
            list.push(home)
        }
        if (missionController && missionController.visualItems) {
            const items = missionController.visualItems
            for (let i = 1; i < items.count; i++) {
                const item = items.get(i)
                if (item.specifiesCoordinate && !item.isStandaloneCoordinate) {
                    list.push(item.coordinate)
                }
            }
        }
        return list
    }

    function allCoordinates() {
        const list = missionCoordinates()
        // The fence adds nothing: its geometry is not offered to fitting.
        if (rallyPointController && rallyPointController.points) {
            for (let i = 0; i < rallyPointController.points.count; i++) {
                list.push(rallyPointController.points.get(i).coordinate)
            }
        }
        return list
    }

    dropDownComponent: Component {
        ColumnLayout {
            spacing: ScreenTools.defaultFontPixelWidth * 0.5

            readonly property var _gcsPosition: Zelvaro.zvrPositionManger ? Zelvaro.zvrPositionManger.gcsPosition : QtPositioning.coordinate()

            ZVRLabel { text: qsTr("Center map on:") }
            ZVRButton {
                objectName: "centerMission"
                text: qsTr("Mission")
                Layout.fillWidth: true
                visible: _root.showMission
                enabled: !_root.followVehicle
                onClicked: { _root.hideDropDown(); _root._centredByUser(); _root.fitToCoordinates(_root.missionCoordinates()) }
            }
            ZVRButton {
                objectName: "centerAllItems"
                text: qsTr("All items")
                Layout.fillWidth: true
                visible: _root.showAllItems
                enabled: !_root.followVehicle
                onClicked: { _root.hideDropDown(); _root._centredByUser(); _root.fitToCoordinates(_root.allCoordinates()) }
            }
            ZVRButton {
                objectName: "centerHome"
                text: qsTr("Home")
                Layout.fillWidth: true
                enabled: !_root.followVehicle
                onClicked: { _root.hideDropDown(); _root._centredByUser(); if (_root.map) _root.map.center = _root._home() }
            }
            ZVRButton {
                objectName: "centerCurrentLocation"
                text: qsTr("Current Location")
                Layout.fillWidth: true
                enabled: !_root.followVehicle && !!(_root.map && _root.map.gcsPosition && _root.map.gcsPosition.isValid)
                onClicked: { _root.hideDropDown(); _root._centredByUser(); _root.map.center = _root.map.gcsPosition }
            }
            ZVRButton {
                objectName: "centerSpecifiedLocation"
                text: qsTr("Specified Location")
                Layout.fillWidth: true
                onClicked: { _root.hideDropDown(); if (_root.map) _root.map.centerToSpecifiedLocation() }
            }
            ZVRButton {
                objectName: "centerVehicle"
                text: qsTr("Vehicle")
                Layout.fillWidth: true
                enabled: !_root.followVehicle && !!_root._activeVehicle && !!_root._activeVehicle.coordinate
                         && _root._activeVehicle.coordinate.latitude !== 0 && _root._activeVehicle.coordinate.longitude !== 0
                onClicked: { _root.hideDropDown(); _root.map.center = _root._activeVehicle.coordinate }
            }
            ZVRCheckBox {
                objectName: "followVehicle"
                text: qsTr("Follow Vehicle")
                visible: _root.showFollowVehicle
                checked: _root.followVehicle
                onClicked: { _root.hideDropDown(); _root.followVehicle = checked }
            }
        }
    }
}
