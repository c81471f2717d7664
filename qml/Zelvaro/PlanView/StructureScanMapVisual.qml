import QtQuick

import ZVR
import ZVR.Location

// The structure scan on the map, read-only: the outline of the structure and the ring the
// vehicle flies around it. Editing handles are added by the plan view's map tools.
Item {
    id: _root

    property var map: null       // the map the visuals are added to
    property var object: null    // the StructureScanComplexItem

    readonly property var _structurePolygon: object ? object.structurePolygon : null
    readonly property var _flightPolygon: object ? object.flightPolygon : null

    ZVRPalette { id: _palette }

    property var _outline: null
    property var _flightPath: null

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
        id: _outlineComponent
        MapPolygon {
            color: _root._structurePolygon && _root._structurePolygon.showAltColor
                   ? _palette.surveyPolygonTerrainCollision : _palette.surveyPolygonInterior
            opacity: 0.5
            border.color: _palette.mapIndicator
            border.width: 1
            path: _root._structurePolygon ? _root._structurePolygon.path : []
        }
    }

    Component {
        id: _flightPathComponent
        MapPolyline {
            line.color: _palette.mapMissionTrajectory
            line.width: 2
            path: _root._flightPolygon ? _root._closedPath(_root._flightPolygon.path) : []
        }
    }

    Component.onCompleted: {
        _outline = _outlineComponent.createObject(_root)
        _flightPath = _flightPathComponent.createObject(_root)
        if (map) {
            map.addMapItem(_outline)
            map.addMapItem(_flightPath)
        }
    }

    Component.onDestruction: {
        if (map) {
            map.removeMapItem(_outline)
            map.removeMapItem(_flightPath)
        }
        if (_outline) {
            _outline.destroy()
        }
        if (_flightPath) {
            _flightPath.destroy()
        }
    }
}
