import QtQuick

import ZVR.Location
import Zelvaro

import "../FlightMapMath.js" as FlightMapMath

// The lines between mission items, one polyline per flight path segment; long ones follow
// the great circle. Legs flown while a region of interest is set have their own colour,
// and stand out more while highlightSpecialVisual is set (the ROI's item is being edited).
MapItemView {
    id: _root

    property bool highlightSpecialVisual: false

    delegate: MapPolyline {
        // The view hands rows over as context properties.
        readonly property var segment: model.object
        readonly property bool _special: !!segment && !!segment.specialVisual
        z: Zelvaro.zOrderWaypointLines !== undefined ? Zelvaro.zOrderWaypointLines : 47
        line.width: _special && _root.highlightSpecialVisual ? 5 : 3
        line.color: segment && segment.terrainCollision ? "red"
                    : (_special ? Zelvaro.globalPalette.colorBlue : Zelvaro.globalPalette.mapMissionTrajectory)
        path: segment ? FlightMapMath.segmentPath(segment.coordinate1, segment.coordinate2) : []
    }
}
