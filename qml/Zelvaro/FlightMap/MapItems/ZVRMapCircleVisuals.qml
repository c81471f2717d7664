import QtQuick

import ZVR.Location
import Zelvaro

// An editable circle on the map. Shown; the editing handles come with the geometry editors.
Item {
    id: _root

    property var mapControl: null
    property var mapCircle: null
    property bool interactive: mapCircle ? mapCircle.interactive : false
    property color interiorColor: "transparent"
    property real interiorOpacity: 0.95
    property int borderWidth: 3
    property color borderColor: Zelvaro.globalPalette ? Zelvaro.globalPalette.mapMissionTrajectory : "white"
    property bool centerDragHandleVisible: true
    property bool radiusLabelVisible: false

    property var _circle: null

    Component {
        id: _circleComponent
        MapCircle {
            center: _root.mapCircle ? _root.mapCircle.center : undefined
            radius: _root.mapCircle ? _root.mapCircle.radius.rawValue : 0
            color: _root.interiorColor
            opacity: _root.interiorOpacity
            border.width: _root.borderWidth
            border.color: _root.borderColor
        }
    }

    Component.onCompleted: {
        if (mapControl) {
            _circle = _circleComponent.createObject(mapControl)
            mapControl.addMapItem(_circle)
        }
    }
    Component.onDestruction: {
        if (_circle) {
            if (mapControl) {
                mapControl.removeMapItem(_circle)
            }
            _circle.destroy()
        }
    }
}
