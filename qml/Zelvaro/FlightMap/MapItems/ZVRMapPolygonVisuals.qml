import QtQuick

import ZVR.Location
import Zelvaro

// An editable polygon on the map. Shown; the editing handles come with the geometry editors.
Item {
    id: _root

    property var mapControl: null
    property var mapPolygon: null
    property bool interactive: mapPolygon ? mapPolygon.interactive : false
    property color interiorColor: "transparent"
    property color altColor: "transparent"
    property real interiorOpacity: 1
    property int borderWidth: 0
    property color borderColor: "black"

    property var _polygon: null

    Component {
        id: _polygonComponent
        MapPolygon {
            path: _root.mapPolygon ? _root.mapPolygon.path : []
            color: _root.mapPolygon && _root.mapPolygon.showAltColor ? _root.altColor : _root.interiorColor
            opacity: _root.interiorOpacity
            border.width: _root.borderWidth
            border.color: _root.borderColor
        }
    }

    Component.onCompleted: {
        if (mapControl) {
            _polygon = _polygonComponent.createObject(mapControl)
            mapControl.addMapItem(_polygon)
        }
    }
    Component.onDestruction: {
        if (_polygon) {
            if (mapControl) {
                mapControl.removeMapItem(_polygon)
            }
            _polygon.destroy()
        }
    }
}
