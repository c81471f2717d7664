import QtQuick
import QtPositioning

import Zelvaro

import "FlightMapWidgetsMath.js" as WidgetsMath

// Fits a map to the items of a plan: mission, fence, rally points or all of them.
Item {
    id: _root

    property var map: null
    property bool usePlannedHomePosition: false
    property var planMasterController: null
    // The part of the map not under panels, in the map's pixels; empty: the whole map.
    property rect mapFitViewport: Qt.rect(0, 0, 0, 0)

    readonly property var _missionController: planMasterController ? planMasterController.missionController : null
    readonly property var _rallyPointController: planMasterController ? planMasterController.rallyPointController : null
    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null

    function fitHomePosition() {
        if (usePlannedHomePosition && _missionController && _missionController.visualItems
                && _missionController.visualItems.count > 0) {
            return _missionController.visualItems.get(0).coordinate
        }
        if (_activeVehicle) {
            return _activeVehicle.homePosition
        }
        return QtPositioning.coordinate()
    }

    // Latitudes and longitudes are shifted to 0..180 and 0..360 so that the box arithmetic
    // never changes sign; a coordinate at exactly 0 is taken as not set. The box starts at the
    // first coordinate that is set: an item without a position (a fixed-wing or VTOL takeoff
    // before it is placed) would otherwise make every bound NaN and send the map to 0, 0.
    function fitMapViewportToAllCoordinates(coordList) {
        if (!map) {
            return
        }
        const isSet = (coord) => !isNaN(coord.latitude) && coord.latitude !== 0
                                 && !isNaN(coord.longitude) && coord.longitude !== 0
        const first = coordList.findIndex(isSet)
        if (first < 0) {
            const home = fitHomePosition()
            if (home && home.isValid) {
                map.center = home
            }
            return
        }
        let north = coordList[first].latitude + 90
        let south = north
        let west = coordList[first].longitude + 180
        let east = west
        for (let i = first + 1; i < coordList.length; i++) {
            if (!isSet(coordList[i])) {
                continue
            }
            const lat = coordList[i].latitude
            const lon = coordList[i].longitude
            north = Math.max(north, lat + 90)
            south = Math.min(south, lat + 90)
            east = Math.max(east, lon + 180)
            west = Math.min(west, lon + 180)
        }
        // Panels over the map leave only mapFitViewport to show the items in.
        const box = WidgetsMath.boxForViewport({ north: north, south: south, east: east, west: west },
                                               mapFitViewport, map.width, map.height)
        north = Math.min(box.north, 180)
        south = box.south
        east = box.east
        west = box.west
        south = Math.max(south, 0)
        east = Math.min(east, 360)
        west = Math.max(west, 0)
        north = Math.min(north * 1.0000075, 180)
        east = Math.min(east * 1.0000075, 360)
        south = south * 0.9999925
        west = west * 0.9999925
        const region = QtPositioning.rectangle(QtPositioning.coordinate(north - 90, west - 180),
                                               QtPositioning.coordinate(south - 90, east - 180))
        if (map.setVisibleRegion) {
            map.setVisibleRegion(region)
        } else {
            map.visibleRegion = region
        }
    }

    function _addMissionItems(coordList) {
        const items = _missionController.visualItems
        // The planned home is where the mission starts: a takeoff written without a position
        // leaves it the only other point near the start.
        if (usePlannedHomePosition && items.count > 0) {
            const home = items.get(0).coordinate
            if (home && home.isValid) {
                coordList.push(home)
            }
        }
        for (let i = 1; i < items.count; i++) {
            const item = items.get(i)
            if (!item.specifiesCoordinate || item.isStandaloneCoordinate) {
                continue
            }
            const cube = item.boundingCube
            if (cube && cube.isValid && cube.isValid()) {
                coordList.push(cube.pointNW)
                coordList.push(cube.pointSE)
            } else {
                coordList.push(item.coordinate)
            }
        }
    }

    // The geofence controller offers no geometry this fit could read yet.
    function _addFenceItems(coordList) {
    }

    function _addRallyItems(coordList) {
        if (!_rallyPointController) {
            return
        }
        const points = _rallyPointController.points
        for (let i = 0; i < points.count; i++) {
            coordList.push(points.get(i).coordinate)
        }
    }

    function fitMapViewportToMissionItems() {
        if (!_missionController || !_missionController.visualItems) {
            return
        }
        const coordList = []
        _addMissionItems(coordList)
        fitMapViewportToAllCoordinates(coordList)
    }

    function fitMapViewportToFenceItems() {
        const coordList = []
        _addFenceItems(coordList)
        fitMapViewportToAllCoordinates(coordList)
    }

    function fitMapViewportToRallyItems() {
        const coordList = []
        _addRallyItems(coordList)
        fitMapViewportToAllCoordinates(coordList)
    }

    function fitMapViewportToAllItems() {
        if (!_missionController || !_missionController.visualItems) {
            return
        }
        const coordList = []
        _addMissionItems(coordList)
        _addFenceItems(coordList)
        _addRallyItems(coordList)
        fitMapViewportToAllCoordinates(coordList)
    }
}
