import QtQuick
import QtQuick.Shapes
import QtPositioning

import ZVR.Location
import Zelvaro
import Zelvaro.Controls

import "GeometryEditorMath.js" as GeometryMath

// An editable circle on the map: the circle, its rotation direction and, while interactive,
// centre and radius handles.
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
    readonly property real _handleSize: ScreenTools.defaultFontPixelHeight * 1.5
    readonly property real _radius: mapCircle && mapCircle.radius ? Number(mapCircle.radius.rawValue) : 0
    readonly property var _center: mapCircle ? mapCircle.center : QtPositioning.coordinate()
    readonly property string _radiusText: {
        const units = Zelvaro.unitsConversion
        return units ? Number(units.metersToAppSettingsHorizontalDistanceUnits(_radius)).toFixed(0) + " " + units.appSettingsHorizontalDistanceUnitsString
                     : _radius.toFixed(0) + " m"
    }

    function _rebuild() {
        _visuals.destroyObjects()
        _dragObjects.destroyObjects()
        _circle = null
        if (!visible || !mapControl || !mapCircle) {
            return
        }
        _circle = _visuals.createObject(_circleComponent, mapControl, true)
        _visuals.createObject(_topIndicatorComponent, mapControl, true)
        _visuals.createObject(_bottomIndicatorComponent, mapControl, true)
        if (interactive) {
            const centerHandle = _dragObjects.createObject(_centerHandleComponent, mapControl, true)
            const centerDrag = _dragObjects.createObject(_centerDragComponent, mapControl, false)
            centerDrag.itemIndicator = centerHandle
            const radiusHandle = _dragObjects.createObject(_radiusHandleComponent, mapControl, true)
            const radiusDrag = _dragObjects.createObject(_radiusDragComponent, mapControl, false)
            radiusDrag.itemIndicator = radiusHandle
        }
    }

    // Clicking a direction arrow flips the rotation only while the circle can be edited.
    function toggleRotation() {
        if (interactive && mapCircle) {
            mapCircle.clockwiseRotation = !mapCircle.clockwiseRotation
        }
    }

    onInteractiveChanged: _rebuild()
    onVisibleChanged: _rebuild()
    onMapCircleChanged: _rebuild()
    Component.onCompleted: _rebuild()

    ZVRDynamicObjectManager { id: _visuals }
    ZVRDynamicObjectManager { id: _dragObjects }

    Component {
        id: _circleComponent
        MapCircle {
            objectName: "editedCircle"
            center: _root._center
            radius: _root._radius
            color: _root.interiorColor
            opacity: _root.interiorOpacity
            border.width: _root.borderWidth
            border.color: _root.borderColor
        }
    }

    component RotationIndicator: MapQuickItem {
        id: _indicator
        property bool atTop: true
        readonly property real _size: ScreenTools.defaultFontPixelHeight
        anchorPoint.x: _size / 2
        anchorPoint.y: _size / 2
        z: Zelvaro.zOrderMapItems + 1
        coordinate: _root._center.isValid ? _root._center.atDistanceAndAzimuth(_root._radius, atTop ? 0 : 180) : _root._center
        sourceItem: Item {
            width: _indicator._size
            height: width
            visible: !!_root.mapCircle && _root.mapCircle.showRotation
            rotation: GeometryMath.rotationIndicatorAngle(!!_root.mapCircle && _root.mapCircle.clockwiseRotation, _indicator.atTop)
            Shape {
                anchors.fill: parent
                ShapePath {
                    strokeWidth: 2
                    strokeColor: _root.borderColor
                    fillColor: _root.borderColor
                    startX: 0; startY: _indicator._size / 2
                    PathLine { x: _indicator._size; y: _indicator._size }
                    PathLine { x: _indicator._size; y: 0 }
                    PathLine { x: 0; y: _indicator._size / 2 }
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: _root.toggleRotation()
            }
        }
    }

    Component {
        id: _topIndicatorComponent
        RotationIndicator { objectName: "circleRotationTop"; atTop: true }
    }
    Component {
        id: _bottomIndicatorComponent
        RotationIndicator { objectName: "circleRotationBottom"; atTop: false }
    }

    component DragHandle: MapQuickItem {
        id: _handle
        property bool handleVisible: true
        anchorPoint.x: _root._handleSize / 2
        anchorPoint.y: _root._handleSize / 2
        z: Zelvaro.zOrderMapItems + 2
        sourceItem: Item {
            width: _root._handleSize
            height: width
            visible: _handle.handleVisible
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "white"
                opacity: 0.9
            }
            Rectangle {
                visible: _root.radiusLabelVisible
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.top
                anchors.bottomMargin: ScreenTools.defaultFontPixelHeight * 0.25
                height: parent.height
                width: _radiusLabel.width + height
                radius: height / 2
                color: Qt.rgba(1, 1, 1, 0.5)
                Text {
                    id: _radiusLabel
                    anchors.centerIn: parent
                    color: "black"
                    text: _root._radiusText
                }
            }
        }
    }

    Component {
        id: _centerHandleComponent
        DragHandle {
            objectName: "circleCenterHandle"
            coordinate: _root._center
            handleVisible: _root.centerDragHandleVisible
        }
    }
    Component {
        id: _radiusHandleComponent
        DragHandle {
            objectName: "circleRadiusHandle"
            coordinate: _root._center.isValid ? _root._center.atDistanceAndAzimuth(_root._radius, 90) : _root._center
        }
    }

    Component {
        id: _centerDragComponent
        MissionItemIndicatorDrag {
            objectName: "circleCenterDrag"
            property bool _dragging: false
            mapControl: _root.mapControl
            visible: _root.centerDragHandleVisible
            onDragStart: _dragging = true
            onDragStop: _dragging = false
            onItemCoordinateChanged: if (_dragging) _root.mapCircle.center = itemCoordinate
        }
    }
    Component {
        id: _radiusDragComponent
        MissionItemIndicatorDrag {
            objectName: "circleRadiusDrag"
            property bool _dragging: false
            mapControl: _root.mapControl
            onDragStart: _dragging = true
            onDragStop: _dragging = false
            onItemCoordinateChanged: if (_dragging) _root.mapCircle.radius.rawValue = _root._center.distanceTo(itemCoordinate)
        }
    }
}
