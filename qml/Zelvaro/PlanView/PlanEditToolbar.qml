import QtQuick

import ZVR
import Zelvaro.Controls

// The strip at the top of the free part of the plan map where the shape being edited puts
// its tools (the polygon's and the polyline's Basic, Trace, Load KML/SHP...).
Item {
    id: _root
    objectName: "planEditToolbar"

    // The width the shape's tools may take.
    property real availableWidth: width

    height: ScreenTools.defaultFontPixelHeight * 2.5
    z: 100
}
