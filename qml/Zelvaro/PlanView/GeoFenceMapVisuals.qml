import QtQuick
import QtPositioning

import ZVR.Location
import Zelvaro
import Zelvaro.FlightMap

// The geofence shapes and the planned home position on the map.
Item {
    id: _root
    visible: false

    property var map: null
    property var geoFenceController: null
    property bool interactive: false
    property var homePosition: QtPositioning.coordinate()

    Instantiator {
        model: _root.geoFenceController ? _root.geoFenceController.polygons : null
        delegate: ZVRMapPolygonVisuals {
            mapControl: _root.map
            mapPolygon: model.object
            interactive: _root.interactive && !!model.object && !!model.object.interactive
            borderWidth: 2
            borderColor: model.object && model.object.inclusion ? "green" : "orange"
        }
    }
    Instantiator {
        model: _root.geoFenceController ? _root.geoFenceController.circles : null
        delegate: ZVRMapCircleVisuals {
            mapControl: _root.map
            mapCircle: model.object
            interactive: _root.interactive && !!model.object && !!model.object.interactive
            borderColor: model.object && model.object.inclusion ? "green" : "orange"
        }
    }
}
