import QtQuick
import QtPositioning

import ZVR
import ZVR.Location
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FlightMap

// What a survey and a corridor scan share on the map: the covered area, the path flown
// along the transects, and numbered markers at its entry and exit. While the item is
// current in the plan view the area's vertices can be dragged (a survey) or are drawn
// only (a corridor, whose area follows its centre line).
Item {
    id: _root

    property var map: null
    property var vehicle: null
    property var object: null
    property bool interactive: true
    property bool polygonInteractive: true

    signal clicked

    // Items of another editing layer are drawn faded.
    readonly property real _layerOpacity: interactive ? 1 : 0.5

    readonly property bool _current: object ? !!object.isCurrentItem : false
    readonly property bool _editing: interactive && _current && !!(map && map.planView)
    readonly property var _areaPolygon: object ? object.surveyAreaPolygon : null

    // The area's editor, with its handles while the item is edited.
    readonly property alias areaVisuals: _area

    ZVRPalette { id: _palette }

    ZVRMapPolygonVisuals {
        id: _area
        mapControl: _root.map
        mapPolygon: _root._areaPolygon
        interactive: _root.polygonInteractive && _root._editing
        interiorColor: _palette.surveyPolygonInterior
        altColor: _palette.surveyPolygonTerrainCollision
        interiorOpacity: 0.5 * _root._layerOpacity
        borderWidth: 1
        borderColor: _palette.mapIndicator
    }

    property var _path: null
    property var _entry: null
    property var _exit: null

    Component {
        id: _pathComponent
        MapPolyline {
            opacity: _root._layerOpacity
            line.color: _palette.mapMissionTrajectory
            line.width: 2
            path: _root.object ? _root.object.visualTransectPoints : []
        }
    }

    Component {
        id: _markerComponent
        MapQuickItem {
            property bool exit: false
            readonly property var _coordinate: !_root.object ? QtPositioning.coordinate()
                                              : exit ? _root.object.exitCoordinate : _root.object.entryCoordinate
            coordinate: _coordinate
            visible: _coordinate.isValid
            opacity: _root._layerOpacity
            anchorPoint.x: sourceItem.anchorPointX
            anchorPoint.y: sourceItem.anchorPointY
            z: Zelvaro.zOrderMapItems !== undefined ? Zelvaro.zOrderMapItems : 50
            sourceItem: MissionItemIndexLabel {
                objectName: parent && parent.exit ? "transectMapVisual_exit" : "transectMapVisual_entry"
                checked: _root._current
                label: _root.object ? _root.object.abbreviation : ""
                index: !_root.object ? -1 : parent && parent.exit ? _root.object.lastSequenceNumber
                                                                  : _root.object.sequenceNumber
                onClicked: _root.clicked()
            }
        }
    }

    Component.onCompleted: {
        if (!map || !object) {
            return
        }
        _path = _pathComponent.createObject(_root)
        _entry = _markerComponent.createObject(_root, { exit: false })
        _exit = _markerComponent.createObject(_root, { exit: true })
        map.addMapItem(_path)
        map.addMapItem(_entry)
        map.addMapItem(_exit)
    }

    Component.onDestruction: {
        for (const item of [_path, _entry, _exit]) {
            if (item) {
                if (map) {
                    map.removeMapItem(item)
                }
                item.destroy()
            }
        }
    }
}
