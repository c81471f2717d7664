import QtQuick
import QtPositioning

import ZVR
import ZVR.Location
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FlightMap

// The structure scan on the map: the outline of the structure, drawn and edited with the
// polygon tools while the item is current, the ring the vehicle flies around it and the
// numbered entry point.
Item {
    id: _root

    property var map: null       // the map the visuals are added to
    property var vehicle: null
    property var object: null    // the StructureScanComplexItem
    property bool interactive: true

    signal clicked

    // Items of another editing layer are drawn faded.
    readonly property real _layerOpacity: interactive ? 1 : 0.5

    readonly property var _structurePolygon: object ? object.structurePolygon : null
    readonly property var _flightPolygon: object ? object.flightPolygon : null
    readonly property bool _current: object ? !!object.isCurrentItem : false
    readonly property bool _editing: interactive && _current && !!(map && map.planView)

    // The outline's editor, with its handles and the polygon tools while the item is edited.
    readonly property alias outlineVisuals: _outline

    ZVRPalette { id: _palette }

    ZVRMapPolygonVisuals {
        id: _outline
        mapControl: _root.map
        mapPolygon: _root._structurePolygon
        interactive: _root._editing
        interiorColor: _palette.surveyPolygonInterior
        altColor: _palette.surveyPolygonTerrainCollision
        interiorOpacity: 0.5 * _root._layerOpacity
        borderWidth: 1
        borderColor: _palette.mapIndicator
    }

    property var _flightPath: null
    property var _entry: null

    // Closed for drawing: the last vertex back to the first.
    function _closedPath(path) {
        if (!path || path.length < 2) {
            return []
        }
        let closed = path.slice()
        closed.push(path[0])
        return closed
    }

    Component {
        id: _flightPathComponent
        MapPolyline {
            opacity: _root._layerOpacity
            line.color: _palette.mapMissionTrajectory
            line.width: 2
            path: _root._flightPolygon ? _root._closedPath(_root._flightPolygon.path) : []
        }
    }

    Component {
        id: _entryComponent
        MapQuickItem {
            readonly property var _coordinate: _root.object ? _root.object.coordinate : QtPositioning.coordinate()
            coordinate: _coordinate
            visible: _coordinate.isValid
            opacity: _root._layerOpacity
            anchorPoint.x: sourceItem.anchorPointX
            anchorPoint.y: sourceItem.anchorPointY
            z: Zelvaro.zOrderMapItems
            sourceItem: MissionItemIndexLabel {
                objectName: "structureScanMapVisual_entry"
                checked: _root._current
                label: _root.object ? _root.object.abbreviation : ""
                index: _root.object ? _root.object.sequenceNumber : -1
                onClicked: _root.clicked()
            }
        }
    }

    Component.onCompleted: {
        if (!map || !object) {
            return
        }
        _flightPath = _flightPathComponent.createObject(_root)
        _entry = _entryComponent.createObject(_root)
        map.addMapItem(_flightPath)
        map.addMapItem(_entry)
    }

    Component.onDestruction: {
        for (const item of [_flightPath, _entry]) {
            if (item) {
                if (map) {
                    map.removeMapItem(item)
                }
                item.destroy()
            }
        }
    }
}
