import QtQuick
import QtPositioning

import ZVR.Location
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FlightMap

// The geofence on the map: its polygons and circles, the circle the vehicle's own
// parameters enforce around home, and the breach return point, which can be dragged while
// the fence is edited.
Item {
    id: _root
    visible: false

    property var map: null
    property var geoFenceController: null
    property bool interactive: false
    property var homePosition: QtPositioning.coordinate()

    // Drawn faded while another layer is edited.
    readonly property real _layerOpacity: interactive ? 1 : 0.5

    readonly property real _paramCircularFence: geoFenceController ? geoFenceController.paramCircularFence : 0
    readonly property var _returnPoint: geoFenceController ? geoFenceController.breachReturnPoint
                                                           : QtPositioning.coordinate()

    Instantiator {
        model: _root.geoFenceController ? _root.geoFenceController.polygons : null
        delegate: ZVRMapPolygonVisuals {
            // In the map's scene, so its file dialog and menus find the window.
            parent: _root.map
            mapControl: _root.map
            mapPolygon: model.object
            interactive: _root.interactive && !!model.object && !!model.object.interactive
            borderWidth: 2
            borderColor: model.object && model.object.inclusion ? "green" : "orange"
            interiorOpacity: _root._layerOpacity
        }
    }
    Instantiator {
        model: _root.geoFenceController ? _root.geoFenceController.circles : null
        delegate: ZVRMapCircleVisuals {
            mapControl: _root.map
            mapCircle: model.object
            interactive: _root.interactive && !!model.object && !!model.object.interactive
            borderColor: model.object && model.object.inclusion ? "green" : "orange"
            interiorOpacity: 0.95 * _root._layerOpacity
        }
    }

    property var _paramCircle: null
    property var _returnMarker: null
    property var _returnDrag: null

    Component {
        id: _paramCircleComponent
        MapCircle {
            objectName: "geoFenceParamCircle"
            center: _root.homePosition
            radius: _root._paramCircularFence
            visible: _root.homePosition.isValid && _root._paramCircularFence > 0
            opacity: _root._layerOpacity
            color: "transparent"
            border.color: "green"
            border.width: 2
        }
    }

    Component {
        id: _returnMarkerComponent
        MapQuickItem {
            coordinate: _root._returnPoint
            visible: _root._returnPoint.isValid
            opacity: _root._layerOpacity
            anchorPoint.x: sourceItem.anchorPointX
            anchorPoint.y: sourceItem.anchorPointY
            // Over the shapes' handles: a new circle's centre starts where the point does.
            z: Zelvaro.zOrderMapItems + 3
            sourceItem: MissionItemIndexLabel {
                objectName: "geoFenceBreachReturnPoint"
                label: qsTr("B")
                checked: _root.interactive
            }
        }
    }

    Component {
        id: _returnDragComponent
        MissionItemIndicatorDrag {
            objectName: "geoFenceBreachReturnPointDrag"
            property bool _dragging: false
            mapControl: _root.map
            z: Zelvaro.zOrderMapItems + 4
            visible: _root.interactive && _root._returnPoint.isValid
            onDragStart: _dragging = true
            onDragStop: _dragging = false
            onItemCoordinateChanged: {
                if (_dragging && itemCoordinate && _root.geoFenceController) {
                    // Moved over the ground; the altitude stays the one edited.
                    _root.geoFenceController.breachReturnPoint = QtPositioning.coordinate(
                                itemCoordinate.latitude, itemCoordinate.longitude, _root._returnPoint.altitude)
                }
            }
        }
    }

    Component.onCompleted: {
        if (!map) {
            return
        }
        _paramCircle = _paramCircleComponent.createObject(map)
        _returnMarker = _returnMarkerComponent.createObject(map)
        map.addMapItem(_paramCircle)
        map.addMapItem(_returnMarker)
        _returnDrag = _returnDragComponent.createObject(map, { itemIndicator: _returnMarker })
    }

    Component.onDestruction: {
        for (const item of [_paramCircle, _returnMarker]) {
            if (item) {
                if (map) {
                    map.removeMapItem(item)
                }
                item.destroy()
            }
        }
        if (_returnDrag) {
            _returnDrag.destroy()
        }
    }
}
