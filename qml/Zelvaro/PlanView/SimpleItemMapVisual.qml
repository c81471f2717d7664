import QtQuick
import QtPositioning

import ZVR.Location
import Zelvaro
import Zelvaro.Controls

import "PlanViewLogic.js" as Logic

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

    // Items of another editing layer are drawn faded.
    readonly property real _layerOpacity: interactive ? 1 : 0.5

    readonly property bool _current: object ? !!object.isCurrentItem : false
    readonly property bool _hasCoordinate: object ? !!object.specifiesCoordinate : false
    readonly property bool _draggable: interactive && _current && _hasCoordinate && !!(map && map.planView)
    readonly property bool _showLoiter: object ? !!object.showLoiterRadius : false
    readonly property bool loiterEditable: _draggable && _showLoiter
    readonly property real _loiterRadius: object && isFinite(object.loiterRadius) ? Number(object.loiterRadius) : 0

    property var _marker: null
    property var _loiterCircle: null
    property var _loiterRadiusHandle: null
    property var _loiterDirection: null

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

    // Sets the loiter radius to the distance from the item to a point of the map; the
    // direction stays.
    function dragLoiterRadiusTo(mapPoint) {
        if (!map || !object || !loiterEditable) {
            return
        }
        const target = map.toCoordinate(Qt.point(mapPoint.x, mapPoint.y), false)
        object.loiterRadius = Logic.loiterRadiusForDrag(object.loiterRadius, object.coordinate.distanceTo(target))
    }

    function reverseLoiterDirection() {
        if (object && loiterEditable) {
            object.loiterRadius = Logic.reversedLoiterRadius(object.loiterRadius)
        }
    }

    Component {
        id: _markerComponent
        MapQuickItem {
            coordinate: _root.object ? _root.object.coordinate : QtPositioning.coordinate()
            opacity: _root._layerOpacity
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
            opacity: _root._layerOpacity
            color: "transparent"
            border.width: 2
            border.color: _root.object && _root.object.terrainCollision ? Zelvaro.globalPalette.colorRed
                                                                        : Zelvaro.globalPalette.mapMissionTrajectory
            visible: _root._showLoiter
        }
    }

    // While the item is current: a handle on the circle's east side sets the radius.
    Component {
        id: _loiterRadiusHandleComponent
        MapQuickItem {
            coordinate: _root.object && _root.object.coordinate.isValid
                        ? _root.object.coordinate.atDistanceAndAzimuth(Math.abs(_root._loiterRadius), 90)
                        : QtPositioning.coordinate()
            anchorPoint.x: sourceItem.width / 2
            anchorPoint.y: sourceItem.height / 2
            z: (Zelvaro.zOrderMapItems !== undefined ? Zelvaro.zOrderMapItems : 50) + 1
            sourceItem: Rectangle {
                objectName: "simpleItemMapVisual_loiterRadiusHandle"
                width: ScreenTools.defaultFontPixelHeight
                height: width
                radius: width / 2
                color: Zelvaro.globalPalette.mapIndicator
                border.color: Zelvaro.globalPalette.mapWidgetBorderDark
                visible: _root.loiterEditable
                MouseArea {
                    anchors.fill: parent
                    enabled: _root.loiterEditable
                    preventStealing: true
                    onPositionChanged: (mouse) => {
                        if (pressed && _root.map) {
                            _root.dragLoiterRadiusTo(mapToItem(_root.map, mouse.x, mouse.y))
                        }
                    }
                }
            }
        }
    }

    // While the item is current: the direction on the circle's north side, a click reverses it.
    Component {
        id: _loiterDirectionComponent
        MapQuickItem {
            coordinate: _root.object && _root.object.coordinate.isValid
                        ? _root.object.coordinate.atDistanceAndAzimuth(Math.abs(_root._loiterRadius), 0)
                        : QtPositioning.coordinate()
            anchorPoint.x: sourceItem.width / 2
            anchorPoint.y: sourceItem.height / 2
            z: (Zelvaro.zOrderMapItems !== undefined ? Zelvaro.zOrderMapItems : 50) + 1
            sourceItem: Rectangle {
                objectName: "simpleItemMapVisual_loiterDirection"
                width: ScreenTools.defaultFontPixelHeight * 1.2
                height: width
                radius: width / 2
                color: Zelvaro.globalPalette.mapIndicator
                border.color: Zelvaro.globalPalette.mapWidgetBorderDark
                visible: _root.loiterEditable
                Text {
                    anchors.centerIn: parent
                    text: _root._loiterRadius < 0 ? "\u21ba" : "\u21bb"
                    color: Zelvaro.globalPalette.mapWidgetBorderDark
                    font.pointSize: ScreenTools.defaultFontPointSize
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: _root.loiterEditable
                    onClicked: _root.reverseLoiterDirection()
                }
            }
        }
    }

    // The loiter items are made once the item loiters, not for every waypoint: a fleet's
    // missions made three hidden items more for each.
    function _makeLoiterItems() {
        if (_loiterCircle || !_showLoiter || !map || !object) {
            return
        }
        _loiterCircle = _loiterComponent.createObject(map)
        map.addMapItem(_loiterCircle)
        _loiterRadiusHandle = _loiterRadiusHandleComponent.createObject(map)
        map.addMapItem(_loiterRadiusHandle)
        _loiterDirection = _loiterDirectionComponent.createObject(map)
        map.addMapItem(_loiterDirection)
    }
    on_ShowLoiterChanged: _makeLoiterItems()

    Component.onCompleted: {
        if (map && object) {
            _marker = _markerComponent.createObject(map)
            map.addMapItem(_marker)
            _makeLoiterItems()
        }
    }
    Component.onDestruction: {
        for (const item of [_marker, _loiterCircle, _loiterRadiusHandle, _loiterDirection]) {
            if (item) {
                if (map) {
                    map.removeMapItem(item)
                }
                item.destroy()
            }
        }
        _marker = null
        _loiterCircle = null
        _loiterRadiusHandle = null
        _loiterDirection = null
    }
}
