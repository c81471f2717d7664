import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtPositioning

import ZVR.Location
import Zelvaro
import Zelvaro.Controls

import "GeometryEditorMath.js" as GeometryMath

// An editable polygon on the map: the shared editor with the closing edge, a centre handle,
// circle mode and its radius handle and dialog, and a winding check after each vertex edit.
ZVRMapPathVisuals {
    id: _root

    property var mapPolygon: null
    property color interiorColor: "transparent"
    property color altColor: "transparent"
    property real interiorOpacity: 1
    property int borderWidth: 0
    property color borderColor: "black"

    // Editor state.
    property bool _circleMode: false
    property real _circleRadius: 0
    property bool _circleRadiusDrag: false
    property var _circleRadiusDragCoord: QtPositioning.coordinate()
    property bool _savedCircleMode: false
    property var _pendingRadiusPoint: null

    property var _centerHandle: null
    property var _radiusHandle: null

    readonly property bool _centerDrag: !!mapPolygon && mapPolygon.centerDrag

    mapPath: mapPolygon
    closed: true
    namePrefix: "polygon"
    _removeVertexVisible: !_circleMode
    vertexHandleShown: !_circleMode && !_centerDrag
    vertexDragShown: !_circleMode
    splitHandleShown: !_circleMode && !_vertexDrag && !_centerDrag
    edgeLabelShown: _vertexDrag && !_circleMode
    clicksNeedInteractive: true
    holdDraggedHandle: true
    endsTracing: true
    circleButtonShown: true
    toolbarZ: 100
    fileDialogTitle: qsTr("Select Polygon File")

    shapeComponent: Component {
        MapPolygon {
            objectName: "editedPolygon"
            path: _root._vertexDrag ? _root.mapPolygon.dragPath : (_root.mapPolygon ? _root.mapPolygon.path : [])
            color: _root.mapPolygon && _root.mapPolygon.showAltColor ? _root.altColor : _root.interiorColor
            opacity: _root.interiorOpacity
            border.width: _root._vertexDrag ? 3 : _root.borderWidth
            border.color: _root._vertexDrag ? "orange" : _root.borderColor
        }
    }

    onVertexClicked: (vertexIndex) => openMenu(vertexIndex)
    onVertexDragStopped: mapPolygon.verifyClockwiseWinding()
    onVertexPositionEdited: mapPolygon.verifyClockwiseWinding()
    onBasicClicked: resetToDefault()
    onCircularClicked: resetToCircle()
    onTraceClicked: toggleTrace()
    onEditingDestroyed: _centerHandle = null
    onEditingRebuilt: {
        _centerHandle = _createEditingObject(_centerHandleComponent)
        const centerDrag = _createEditingArea(_centerDragComponent)
        centerDrag.itemIndicator = _centerHandle
    }
    onRefreshed: _updateRadiusHandle()

    Connections {
        target: _root.mapPolygon
        function onCenterChanged() { _root._updateRadiusHandle() }
    }

    // Shapes: the default rectangle, the circle and tracing.
    function _setPath(vertices) {
        mapPolygon.beginReset()
        mapPolygon.clear()
        mapPolygon.appendVertices(vertices)
        mapPolygon.endReset()
    }

    function resetToDefault() {
        if (!mapControl || !mapPolygon) {
            return
        }
        _setPath(GeometryMath.defaultPolygon(_centerViewport, function(point) { return mapControl.toCoordinate(point, false) }))
        _setCircleMode(false)
    }

    function _buildCircle(center, radius) {
        _setPath(GeometryMath.circularPolygon(center, radius))
        _circleRadius = radius
        _setCircleMode(true)
    }

    function resetToCircle() {
        if (!mapControl || !mapPolygon) {
            return
        }
        const corners = GeometryMath.defaultPolygon(_centerViewport, function(point) { return mapControl.toCoordinate(point, false) })
        const circle = GeometryMath.circleFromRectangle(corners)
        _buildCircle(circle.center, circle.radius)
    }

    function setRadius(radius) {
        _buildCircle(mapPolygon.center, radius)
    }

    function toggleTrace() {
        if (!mapPolygon) {
            return
        }
        if (_traceMode) {
            if (!GeometryMath.traceKept(mapPolygon.count, true)) {
                _setPath(_savedVertices)
                _setCircleMode(_savedCircleMode)
            }
            mapPolygon.traceMode = false
        } else {
            _savedVertices = mapPolygon.path.slice()
            _savedCircleMode = _circleMode
            _setCircleMode(false)
            mapPolygon.traceMode = true
            mapPolygon.clear()
        }
    }

    function _setCircleMode(on) {
        _circleMode = on
        _updateRadiusHandle()
    }

    // Menu: opened on a vertex it remembers the vertex; from the centre it keeps the last one.
    function openMenu(vertexIndex) {
        if (vertexIndex >= 0) {
            _editingVertexIndex = vertexIndex
            _removeVertexVisible = GeometryMath.removeVertexAllowed(mapPolygon.count, true)
        }
        _menu.popup()
    }

    function openRadiusDialog() {
        return _radiusDialogFactory.open()
    }

    function openCenterPositionDialog() {
        const dialog = _openPositionDialog({ title: qsTr("Edit Center Position"), coordinate: mapPolygon.center })
        if (dialog) {
            dialog.coordinateChanged.connect(function() {
                mapPolygon.centerDrag = true
                mapPolygon.center = dialog.coordinate
                mapPolygon.centerDrag = false
            })
        }
        return dialog
    }

    function _updateRadiusHandle() {
        const wanted = _circleMode && visible && !!mapControl && !!mapPolygon
        if (!wanted) {
            _circleObjects.destroyObjects()
            _radiusHandle = null
            return
        }
        if (!_radiusHandle) {
            _radiusHandle = _circleObjects.createObject(_radiusHandleComponent, mapControl, true)
            const drag = _circleObjects.createObject(_radiusDragComponent, mapControl, false)
            drag.itemIndicator = _radiusHandle
        }
        if (!_circleRadiusDrag) {
            _radiusHandle.coordinate = mapPolygon.center.atDistanceAndAzimuth(_circleRadius, 90)
        }
    }

    // At most one rebuild per pass of the event loop while the radius is dragged.
    function _radiusDragged(coordinate) {
        _circleRadiusDragCoord = coordinate
        _pendingRadiusPoint = coordinate
        _radiusTimer.restart()
    }

    function _applyRadiusDrag() {
        if (!_pendingRadiusPoint) {
            return
        }
        const radius = mapPolygon.center.distanceTo(_pendingRadiusPoint)
        _pendingRadiusPoint = null
        if (GeometryMath.radiusChangeRebuilds(_circleRadius, radius)) {
            _buildCircle(mapPolygon.center, radius)
        }
    }

    Timer {
        id: _radiusTimer
        interval: 0
        repeat: false
        onTriggered: _root._applyRadiusDrag()
    }

    ZVRDynamicObjectManager { id: _circleObjects }

    Component {
        id: _centerHandleComponent
        MapQuickItem {
            objectName: "polygonCenterHandle"
            anchorPoint.x: _root._handleSize / 2
            anchorPoint.y: _root._handleSize / 2
            z: Zelvaro.zOrderMapItems + 3
            coordinate: _root._centerDrag ? _root.mapPolygon.dragCenter : _root.mapPolygon.center
            sourceItem: Rectangle {
                width: _root._handleSize
                height: width
                radius: width / 2
                color: "white"
                opacity: 0.8
                // A centre drag is a vertex drag too: the handle stays under the pointer.
                visible: !_root._vertexDrag || _root._centerDrag
                ZVRColoredImage {
                    anchors.fill: parent
                    anchors.margins: parent.width * 0.15
                    source: "/qmlimages/MapCenter.svg"
                    color: "black"
                }
            }
        }
    }

    Component {
        id: _centerDragComponent
        MissionItemIndicatorDrag {
            objectName: "polygonCenterDrag"
            property bool _dragging: false
            mapControl: _root.mapControl
            z: Zelvaro.zOrderMapItems + 1
            // Hidden, its mouse area would drop the drag it started and leave the polygon in it.
            visible: !_root._vertexDrag || _dragging
            onItemCoordinateChanged: if (_dragging) _root.mapPolygon.center = itemCoordinate
            onDragStart: {
                _dragging = true
                _root.mapPolygon.centerDrag = true
                _root.mapPolygon.vertexDrag = true
            }
            onDragStop: {
                _dragging = false
                _root.mapPolygon.centerDrag = false
                _root.mapPolygon.vertexDrag = false
            }
            onClicked: if (_root.interactive) _root.openMenu(-1)
        }
    }

    Component {
        id: _radiusHandleComponent
        MapQuickItem {
            objectName: "polygonRadiusHandle"
            anchorPoint.x: _root._handleSize / 2
            anchorPoint.y: _root._handleSize / 2
            z: Zelvaro.zOrderMapItems + 2
            sourceItem: Rectangle {
                width: _root._handleSize
                height: width
                radius: width / 2
                color: "white"
                opacity: _root.interiorOpacity * 0.9
                visible: !_root._centerDrag
            }
        }
    }

    Component {
        id: _radiusDragComponent
        MissionItemIndicatorDrag {
            objectName: "polygonRadiusDrag"
            property bool _dragging: false
            mapControl: _root.mapControl
            z: Zelvaro.zOrderMapItems + 2
            visible: !_root._centerDrag
            onItemCoordinateChanged: {
                if (_dragging) {
                    itemIndicator.coordinate = itemCoordinate
                    _root._radiusDragged(itemCoordinate)
                }
            }
            onDragStart: {
                _dragging = true
                _root._circleRadiusDrag = true
                _root.mapPolygon.vertexDrag = true
            }
            onDragStop: {
                _dragging = false
                _root._circleRadiusDrag = false
                _root.mapPolygon.vertexDrag = false
                _root._updateRadiusHandle()
            }
        }
    }

    ZVRMenu {
        id: _menu
        objectName: "polygonMenu"
        parent: _root.mapControl ? _root.mapControl : _root

        ZVRMenuItem {
            objectName: "polygonRemoveVertex"
            text: qsTr("Remove vertex")
            visible: _root._removeVertexVisible
            height: visible ? implicitHeight : 0
            onTriggered: _root.removeEditedVertex()
        }
        ZVRMenuSeparator {
            visible: _root._removeVertexVisible
            height: visible ? implicitHeight : 0
        }
        ZVRMenuItem {
            objectName: "polygonSetRadius"
            text: qsTr("Set radius...")
            visible: _root._circleMode
            height: visible ? implicitHeight : 0
            onTriggered: _root.openRadiusDialog()
        }
        ZVRMenuItem {
            objectName: "polygonEditCenter"
            text: qsTr("Edit position...")
            visible: _root._circleMode
            height: visible ? implicitHeight : 0
            onTriggered: _root.openCenterPositionDialog()
        }
        ZVRMenuItem {
            objectName: "polygonEditVertex"
            text: qsTr("Edit position...")
            visible: !_root._circleMode && _root._editingVertexIndex >= 0
            height: visible ? implicitHeight : 0
            onTriggered: _root.openVertexPositionDialog()
        }
    }

    ZVRPopupDialogFactory {
        id: _radiusDialogFactory
        dialogComponent: _radiusDialogComponent
    }
    Component {
        id: _radiusDialogComponent
        ZVRPopupDialog {
            objectName: "setRadiusDialog"
            title: qsTr("Set Radius")
            buttons: Dialog.Save | Dialog.Cancel

            readonly property var _units: Zelvaro.unitsConversion
            property alias radiusText: _radiusField.text

            onAccepted: {
                const value = GeometryMath.parseRadius(_radiusField.text)
                if (value === null) {
                    preventClose = true
                    return
                }
                _root.setRadius(_units ? _units.appSettingsHorizontalDistanceUnitsToMeters(value) : value)
            }

            ColumnLayout {
                ZVRLabel { text: qsTr("Enter circle radius.") }
                RowLayout {
                    ZVRTextField {
                        id: _radiusField
                        objectName: "radiusField"
                        text: (_units ? _units.metersToAppSettingsHorizontalDistanceUnits(_root._circleRadius) : _root._circleRadius).toFixed(1)
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        // Typed with a decimal point, as every number of the program in any language:
                        // the language's comma would be refused on Save.
                        validator: DoubleValidator { bottom: 0.1; notation: DoubleValidator.StandardNotation; locale: "C" }
                    }
                    ZVRLabel { text: _units ? _units.appSettingsHorizontalDistanceUnitsString : "m" }
                }
            }
        }
    }
}
