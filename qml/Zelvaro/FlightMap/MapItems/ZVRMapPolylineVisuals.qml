import QtQuick

import ZVR.Location
import Zelvaro

// An editable polyline on the map. Shown; the editing handles come with the geometry editors.
Item {
    id: _root

    property var mapControl: null
    property var mapPolyline: null
    property bool interactive: mapPolyline ? mapPolyline.interactive : false
    property int lineWidth: 3
    property color lineColor: "#be781c"
    readonly property bool dragging: false

    property var _polyline: null

    Component {
        id: _polylineComponent
        MapPolyline {
            path: _root.mapPolyline ? _root.mapPolyline.path : []
            line.width: _root.lineWidth
            line.color: _root.lineColor
        }
    }

    Component.onCompleted: {
        if (mapControl) {
            _polyline = _polylineComponent.createObject(mapControl)
            mapControl.addMapItem(_polyline)
        }
    }
    Component.onDestruction: {
        if (_polyline) {
            if (mapControl) {
                mapControl.removeMapItem(_polyline)
            }
            _polyline.destroy()
        }
    }
}
