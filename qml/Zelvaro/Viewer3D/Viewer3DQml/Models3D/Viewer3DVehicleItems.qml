import QtQuick
import QtQuick3D
import QtPositioning

import ZVR
import Zelvaro
import Zelvaro.Viewer3D
import Zelvaro.Viewer3D.Scene

// One vehicle in the 3D view: its model, its mission's markers (cones, lettered) and the
// path between them (cylinders). A tap on a cone selects it through the waypoint table.
Node {
    id: _root

    property var vehicle: null
    property var viewer3DManager: null
    property var camera: null
    property var planMasterController: null

    readonly property alias waypoints: _waypoints
    readonly property alias path: _path
    readonly property alias waypointModel: _waypointModel
    readonly property alias droneModel: _drone

    readonly property var _viewer3DSettings: Zelvaro.settingsManager ? (Zelvaro.settingsManager.viewer3DSettings ?? null) : null
    readonly property real _altitudeBias: _viewer3DSettings ? Number(_viewer3DSettings.altitudeBias.rawValue) || 0 : 0
    readonly property var _missionController: planMasterController ? planMasterController.missionController : null
    readonly property var _visualItems: _missionController ? _missionController.visualItems : null
    // Cones stand on their tips: 90 degrees about x.
    readonly property quaternion _coneRotation: Qt.quaternion(Math.SQRT1_2, Math.SQRT1_2, 0, 0)
    property var _labels: []
    property bool _hasReturn: false

    // The mission commands shown, by the letter they carry.
    readonly property var _letters: ({ 16: "W", 20: "L", 22: "T", 195: "R", 201: "R" })

    function _scenePosition(coordinate, altitude) {
        _geo.coordinate = QtPositioning.coordinate(coordinate.latitude, coordinate.longitude, altitude)
        return Qt.vector3d(_geo.localCoordinate.x * 10, _geo.localCoordinate.y * 10, (altitude + _altitudeBias) * 10)
    }

    function _markerColor(letter) {
        switch (letter) {
        case "T": return "green"
        case "R": return "red"
        case "L": return "orange"
        default: return "black"
        }
    }

    function refresh() {
        _waypoints.clear()
        _path.clear()
        const labels = []
        let hasReturn = false
        let previous = null
        let previousAltitude = 0
        const count = _visualItems ? _visualItems.count : 0
        for (let i = 0; i < count; i++) {
            const item = _visualItems.get(i)
            if (!item) {
                continue
            }
            let letter = ""
            if (item.homePosition) {
                letter = "L"
            } else if (item.isSimpleItem && _letters[item.command] !== undefined) {
                letter = item.isTakeoffItem ? "T" : _letters[item.command]
            } else if (item.isTakeoffItem) {
                letter = "T"
            }
            if (letter === "") {
                continue
            }
            let coordinate = item.coordinate
            // The launch point stands on the ground the heights count from.
            let altitude = item.homePosition ? 0 : Number(coordinate.altitude)
            const isReturn = !item.homePosition && item.command === 20
            if (isReturn) {
                hasReturn = true
                const home = vehicle ? vehicle.homePosition : null
                coordinate = home && home.isValid ? home : coordinate
                altitude = previousAltitude
            }
            if (!coordinate || !coordinate.isValid) {
                continue
            }
            if (!isFinite(altitude)) {
                altitude = 0
            }
            const position = _scenePosition(coordinate, altitude)
            _waypoints.addEntry(position, Qt.vector3d(0.1, 0.1, 0.1), _coneRotation,
                                _markerColor(letter))
            if (previous !== null) {
                _path.addLineSegment(previous, position, 8, isReturn ? "red" : "orange")
            }
            labels.push({ position: position, text: letter === "W" ? String(item.sequenceNumber) : letter })
            previous = position
            previousAltitude = altitude
        }
        _hasReturn = hasReturn
        _labels = labels
    }

    Component.onCompleted: refresh()
    // The labels go first, before the tables they describe.
    Component.onDestruction: _labels = []
    on_VisualItemsChanged: refresh()
    on_AltitudeBiasChanged: refresh()

    Connections {
        target: _root._missionController
        ignoreUnknownSignals: true
        function onVisualItemsReset() { _root.refresh() }
    }
    Connections {
        target: _root._visualItems
        ignoreUnknownSignals: true
        function onCountChanged() { _root.refresh() }
    }
    Connections {
        target: _root.viewer3DManager
        ignoreUnknownSignals: true
        function onGpsRefChanged() { _root.refresh() }
    }
    Connections {
        target: _root.vehicle
        ignoreUnknownSignals: true
        function onHomePositionChanged() {
            if (_root._hasReturn) {
                _root.refresh()
            }
        }
    }

    Viewer3DGeoCoordinateType {
        id: _geo
        gpsRef: _root.viewer3DManager ? _root.viewer3DManager.gpsRef : QtPositioning.coordinate()
    }

    DroneModelDjiF450 {
        id: _drone
        vehicle: _root.vehicle
        viewer3DManager: _root.viewer3DManager
        altitudeBias: _root._altitudeBias
    }

    Model {
        id: _waypointModel
        objectName: "viewer3DWaypoints"
        source: "#Cone"
        pickable: true
        instancing: Viewer3DInstancing { id: _waypoints }
        // Opaque: Qt Quick 3D 6.4 draws the labels' text before translucent models, and the
        // glyphs' quads then hid the cone under its label, selected or not.
        materials: PrincipledMaterial {
            baseColor: "white"
        }
    }

    Model {
        objectName: "viewer3DPath"
        source: "#Cylinder"
        instancing: Viewer3DInstancing { id: _path }
        materials: PrincipledMaterial {
            baseColor: "white"
        }
    }

    Repeater3D {
        model: _root._labels
        delegate: Node {
            required property var modelData
            position: modelData.position
            Node {
                position: Qt.vector3d(-6, 0, 30)
                rotation: _root.camera ? _root.camera.sceneRotation : Qt.quaternion(1, 0, 0, 0)
                Text {
                    text: modelData.text
                    color: "black"
                    font.pixelSize: 20
                }
            }
        }
    }
}
