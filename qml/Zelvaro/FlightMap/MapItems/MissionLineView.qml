import QtQuick

import ZVR.Location
import Zelvaro

import "../FlightMapMath.js" as FlightMapMath

// The lines between mission items, one polyline per flight path segment; long ones follow
// the great circle.
MapItemView {
    id: _root

    delegate: MapPolyline {
        // The view hands rows over as context properties.
        readonly property var segment: model.object
        z: Zelvaro.zOrderWaypointLines !== undefined ? Zelvaro.zOrderWaypointLines : 47
        line.width: 3
        line.color: segment && segment.terrainCollision ? "red" : Zelvaro.globalPalette.mapMissionTrajectory
        path: segment ? FlightMapMath.segmentPath(segment.coordinate1, segment.coordinate2) : []
    }
}
