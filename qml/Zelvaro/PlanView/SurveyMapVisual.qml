import QtQuick

// A survey on the map. A survey inserted without an area gets the default rectangle over
// the visible part of the map, so there is something to edit.
TransectStyleMapVisuals {
    id: _root
    polygonInteractive: true

    Component.onCompleted: {
        if (_root._areaPolygon && _root._areaPolygon.count < 3) {
            _root.areaVisuals.resetToDefault()
        }
    }
}
