import QtQuick
import QtPositioning

import ZVR.Location
import Zelvaro
import Zelvaro.Controls

import "PlanViewLogic.js" as Logic

// A landing pattern on the map: the approach point with its loiter circle, the glide path
// from the slope start to the landing point, and the landing point. While the pattern is
// current in the plan view both points drag; while it waits in its wizard, a click on the map
// puts the landing point there, the approach following at the set heading and distance.
Item {
    id: _root
    visible: false

    property var map: null
    property var vehicle: null
    property var object: null
    property bool interactive: true

    signal clicked

    // Items of another editing layer are drawn faded.
    readonly property real _layerOpacity: interactive ? 1 : 0.5

    readonly property bool _placed: object ? !!object.landingCoordSet : false
    readonly property bool _current: object ? !!object.isCurrentItem : false
    readonly property bool _editable: interactive && _current && !!(map && map.planView)
    readonly property bool _showLoiter: _placed && object.useLoiterToAlt ? !!object.useLoiterToAlt.rawValue : false
    readonly property real _loiterRadius: object && object.loiterRadius ? Number(object.loiterRadius.rawValue) : 0
    readonly property int _z: Zelvaro.zOrderMapItems !== undefined ? Zelvaro.zOrderMapItems : 50

    property var _mapItems: []

    function _mapCoordinate(mapPoint) {
        const x = Math.max(0, Math.min(map.width, mapPoint.x))
        const y = Math.max(0, Math.min(map.height, mapPoint.y))
        return Logic.roundCoordinate(map.toCoordinate(Qt.point(x, y), false))
    }

    // Moves the approach point over the ground; heading and distance follow.
    function dragApproachTo(mapPoint) {
        if (!map || !object) {
            return
        }
        const target = _mapCoordinate(mapPoint)
        object.finalApproachCoordinate = QtPositioning.coordinate(target.latitude, target.longitude,
                                                                  object.finalApproachCoordinate.altitude)
    }

    // Moves the landing point over the ground; the approach point stays where it is.
    function dragLandingTo(mapPoint) {
        if (!map || !object) {
            return
        }
        const target = _mapCoordinate(mapPoint)
        object.landingCoordinate = QtPositioning.coordinate(target.latitude, target.longitude,
                                                            object.landingCoordinate.altitude)
    }

    // The wizard's click: the whole pattern moves so its landing point lies there.
    function placeLandingAt(coordinate) {
        if (!object || !coordinate || !coordinate.isValid) {
            return
        }
        object.coordinate = QtPositioning.coordinate(coordinate.latitude, coordinate.longitude,
                                                     Number(object.landingAltitude.rawValue))
        object.wizardMode = false
    }

    Connections {
        target: _root.map
        enabled: !!(_root.object && _root.object.wizardMode) && _root._editable
        function onMapClicked(position) {
            _root.placeLandingAt(Logic.roundCoordinate(_root.map.toCoordinate(position, false)))
        }
    }

    Component {
        id: _loiterComponent
        MapCircle {
            center: _root.object ? _root.object.finalApproachCoordinate : QtPositioning.coordinate()
            radius: Math.abs(_root._loiterRadius)
            color: "transparent"
            border.width: 2
            border.color: Zelvaro.globalPalette.mapMissionTrajectory
            visible: _root._showLoiter
        }
    }

    Component {
        id: _glidePathComponent
        MapPolyline {
            line.width: 3
            line.color: Zelvaro.globalPalette.mapMissionTrajectory
            visible: _root._placed
            path: _root.object && _root._placed
                  ? [_root.object.slopeStartCoordinate, _root.object.landingCoordinate] : []
        }
    }

    Component {
        id: _approachComponent
        MapQuickItem {
            coordinate: _root.object ? _root.object.finalApproachCoordinate : QtPositioning.coordinate()
            anchorPoint.x: sourceItem.anchorPointX
            anchorPoint.y: sourceItem.anchorPointY
            z: _root._z + 1
            sourceItem: MissionItemIndexLabel {
                objectName: "landingPatternMapVisual_approach"
                visible: _root._placed
                checked: _root._current
                index: _root.object ? _root.object.sequenceNumber : -1
                onClicked: _root.clicked()
                MouseArea {
                    objectName: "landingPatternMapVisual_approachDrag"
                    anchors.fill: parent
                    enabled: _root._editable
                    preventStealing: true
                    onClicked: _root.clicked()
                    onPositionChanged: (mouse) => {
                        if (pressed && _root.map) {
                            _root.dragApproachTo(mapToItem(_root.map, mouse.x, mouse.y))
                        }
                    }
                }
            }
        }
    }

    Component {
        id: _landingComponent
        MapQuickItem {
            coordinate: _root.object ? _root.object.landingCoordinate : QtPositioning.coordinate()
            anchorPoint.x: sourceItem.anchorPointX
            anchorPoint.y: sourceItem.anchorPointY
            z: _root._z + 1
            sourceItem: MissionItemIndexLabel {
                objectName: "landingPatternMapVisual_landing"
                visible: _root._placed
                checked: _root._current
                label: _root.object ? _root.object.abbreviation : ""
                onClicked: _root.clicked()
                MouseArea {
                    objectName: "landingPatternMapVisual_landingDrag"
                    anchors.fill: parent
                    enabled: _root._editable
                    preventStealing: true
                    onClicked: _root.clicked()
                    onPositionChanged: (mouse) => {
                        if (pressed && _root.map) {
                            _root.dragLandingTo(mapToItem(_root.map, mouse.x, mouse.y))
                        }
                    }
                }
            }
        }
    }

    Component.onCompleted: {
        if (!map || !object) {
            return
        }
        const items = []
        for (const component of [_loiterComponent, _glidePathComponent, _approachComponent, _landingComponent]) {
            const item = component.createObject(map, { opacity: Qt.binding(function() { return _root._layerOpacity }) })
            if (item) {
                map.addMapItem(item)
                items.push(item)
            }
        }
        _mapItems = items
    }
    Component.onDestruction: {
        for (const item of _mapItems) {
            if (map) {
                map.removeMapItem(item)
            }
            item.destroy()
        }
        _mapItems = []
    }
}
