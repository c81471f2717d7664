import QtQuick

import ZVR
import Zelvaro.FlightMap

// A corridor scan on the map: its centre line, editable while the item is current, and the
// corridor around it with the transects. A corridor inserted without a line gets the
// default line across the visible part of the map.
TransectStyleMapVisuals {
    id: _root
    polygonInteractive: false

    ZVRMapPolylineVisuals {
        id: _line
        mapControl: _root.map
        mapPolyline: _root.object ? _root.object.corridorPolyline : null
        interactive: _root._editing
    }

    Component.onCompleted: {
        if (_line.mapPolyline && _line.mapPolyline.count < 2) {
            _line.resetToDefault()
        }
    }
}
