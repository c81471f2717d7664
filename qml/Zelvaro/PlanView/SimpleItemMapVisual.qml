import QtQuick
import QtPositioning

import ZVR.Location
import Zelvaro
import Zelvaro.Controls

// A simple item on the map: its numbered indicator, draggable while current in the plan
// view, and the loiter circle of a loiter command.
Item {
    id: _root
    visible: false

    property var map: null
    property var vehicle: null
    property var object: null
    property bool interactive: true
    property string labelOverride: ""

    signal clicked

    readonly property bool _current: object ? !!object.isCurrentItem : false
    readonly property bool _hasCoordinate: object ? !!object.specifiesCoordinate : false
    readonly property bool _draggable: interactive && _current && _hasCoordinate && !!(map && map.planView)
    readonly property bool _showLoiter: object ? !!object.showLoiterRadius : false

    property var _marker: null
    property var _loiterCircle: null

    // Moves the item to a point of the map, kept inside the map, keeping the item's altitude.
    function dragTo(mapPoint) {
        if (!map || !object) {
            return
        }
        const x = Math.max(0, Math.min(map.width, mapPoint.x))
        const y = Math.max(0, Math.min(map.height, mapPoint.y))
        const target = map.toCoordinate(Qt.point(x, y), false)
        const altitude = object.coordinate.altitude
        object.coordinate = QtPositioning.coordinate(target.latitude, target.longitude, altitude)
    }

    Component {
        id: _markerComponent
        MapQuickItem {
            coordinate: _root.object ? _root.object.coordinate : QtPositioning.coordinate()
            anchorPoint.x: sourceItem.anchorPointX
            anchorPoint.y: sourceItem.anchorPointY
            z: Zelvaro.zOrderMapItems !== undefined ? Zelvaro.zOrderMapItems : 50
            sourceItem: MissionItemIndexLabel {
                objectName: "simpleItemMapVisual_label"
                visible: _root._hasCoordinate
                checked: _root._current
                label: _root.labelOverride !== "" ? _root.labelOverride : (_root.object ? _root.object.abbreviation : "")
                index: _root.object ? _root.object.sequenceNumber : -1
                onClicked: _root.clicked()

                // The drag handle lies over the indicator while the item is current.
                MouseArea {
                    objectName: "simpleItemMapVisual_dragHandle"
                    anchors.fill: parent
                    enabled: _root._draggable
                    visible: enabled
                    preventStealing: true
                    onClicked: _root.clicked()
                    onPositionChanged: (mouse) => {
                        if (pressed && _root.map) {
                            _root.dragTo(mapToItem(_root.map, mouse.x, mouse.y))
                        }
                    }
                }
            }
        }
    }

    Component {
        id: _loiterComponent
        MapCircle {
            center: _root.object ? _root.object.coordinate : QtPositioning.coordinate()
            radius: _root.object ? Math.abs(_root.object.loiterRadius) : 0
            color: "transparent"
            border.width: 2
            border.color: _root.object && _root.object.terrainCollision ? "red" : "white"
            visible: _root._showLoiter
        }
    }

    Component.onCompleted: {
        if (map && object) {
            _marker = _markerComponent.createObject(map)
            map.addMapItem(_marker)
            if (object.showLoiterRadius !== undefined) {
                _loiterCircle = _loiterComponent.createObject(map)
                map.addMapItem(_loiterCircle)
            }
        }
    }
    Component.onDestruction: {
        for (const item of [_marker, _loiterCircle]) {
            if (item) {
                if (map) {
                    map.removeMapItem(item)
                }
                item.destroy()
            }
        }
        _marker = null
        _loiterCircle = null
    }
}
