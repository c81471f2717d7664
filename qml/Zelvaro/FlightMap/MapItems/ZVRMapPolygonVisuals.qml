import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtPositioning

import ZVR.Location
import Zelvaro
import Zelvaro.Controls

import "GeometryEditorMath.js" as GeometryMath

// An editable polygon on the map: vertex, split and centre handles, circle mode, tracing,
// a menu and the plan edit toolbar's shape buttons.
Item {
    id: _root

    property var mapControl: null
    property var mapPolygon: null
    property bool interactive: mapPolygon ? mapPolygon.interactive : false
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
    property var _savedVertices: []
    property bool _savedCircleMode: false
    property int _editingVertexIndex: -1
    property bool _removeVertexVisible: !_circleMode
    property var _pendingRadiusPoint: null

    property var _polygon: null
    property var _vertexHandles: []
    property var _splitHandles: []
    property var _centerHandle: null
    property var _radiusHandle: null
    property var _edgeLabels: []

    readonly property var _centerViewport: mapControl && mapControl.centerViewport ? mapControl.centerViewport
                                                                                  : Qt.rect(0, 0, mapControl ? mapControl.width : 0, mapControl ? mapControl.height : 0)
    readonly property real _handleSize: ScreenTools.defaultFontPixelHeight * 1.5
    readonly property bool _vertexDrag: !!mapPolygon && mapPolygon.vertexDrag
    readonly property bool _centerDrag: !!mapPolygon && mapPolygon.centerDrag
    readonly property bool _traceMode: !!mapPolygon && mapPolygon.traceMode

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

    function removeEditedVertex() {
        if (_editingVertexIndex >= 0) {
            mapPolygon.removeVertex(_editingVertexIndex)
            _editingVertexIndex = -1
        }
    }

    function openRadiusDialog() {
        return _radiusDialogFactory.open()
    }

    function openCenterPositionDialog() {
        const dialog = _positionDialogFactory.openDialog({ title: qsTr("Edit Center Position"), coordinate: mapPolygon.center })
        if (dialog) {
            dialog.coordinateChanged.connect(function() {
                mapPolygon.centerDrag = true
                mapPolygon.center = dialog.coordinate
                mapPolygon.centerDrag = false
            })
        }
        return dialog
    }

    function openVertexPositionDialog() {
        const index = _editingVertexIndex
        const dialog = _positionDialogFactory.openDialog({ title: qsTr("Edit Vertex Position"), coordinate: mapPolygon.vertexCoordinate(index) })
        if (dialog) {
            dialog.coordinateChanged.connect(function() {
                mapPolygon.adjustVertex(index, dialog.coordinate)
                mapPolygon.verifyClockwiseWinding()
            })
        }
        return dialog
    }

    function openFileDialog() {
        _fileDialog.openForLoad()
    }

    function loadFile(file) {
        mapPolygon.loadKMLOrSHPFile(file)
        if (typeof mapFitFunctions !== "undefined" && mapFitFunctions) {
            mapFitFunctions.fitMapViewportToMissionItems()
        }
    }

    // Handles.
    function _destroyEditing() {
        _editingObjects.destroyObjects()
        _vertexHandles = []
        _splitHandles = []
        _edgeLabels = []
        _centerHandle = null
    }

    function _rebuildEditing() {
        _destroyEditing()
        if (!visible || !interactive || !mapControl || !mapPolygon) {
            return
        }
        const handles = []
        for (let i = 0; i < mapPolygon.count; i++) {
            const handle = _editingObjects.createObject(_vertexHandleComponent, mapControl, true)
            handle.vertexIndex = i
            handles.push(handle)
            const drag = _editingObjects.createObject(_vertexDragComponent, mapControl, false)
            drag.vertexIndex = i
            drag.itemIndicator = handle
            handle.dragArea = drag
        }
        _vertexHandles = handles
        const splits = []
        const labels = []
        for (let i = 0; i < mapPolygon.count; i++) {
            const split = _editingObjects.createObject(_splitHandleComponent, mapControl, true)
            split.edgeIndex = i
            splits.push(split)
            labels.push(_editingObjects.createObject(_edgeLabelComponent, mapControl, true))
        }
        _splitHandles = splits
        _edgeLabels = labels
        _centerHandle = _editingObjects.createObject(_centerHandleComponent, mapControl, true)
        const centerDrag = _editingObjects.createObject(_centerDragComponent, mapControl, false)
        centerDrag.itemIndicator = _centerHandle
        _updatePositions()
    }

    function _updatePositions() {
        if (!mapPolygon) {
            return
        }
        // Inserts inside the shape may announce the count before the path holds the vertex.
        if (_vertexHandles.length !== mapPolygon.count && visible && interactive && mapControl) {
            _rebuildEditing()
            return
        }
        const path = _vertexDrag ? mapPolygon.dragPath : mapPolygon.path
        for (let i = 0; i < _vertexHandles.length && i < path.length; i++) {
            if (!_vertexHandles[i].dragArea || !_vertexHandles[i].dragArea.dragging) {
                _vertexHandles[i].coordinate = path[i]
            }
        }
        const edges = GeometryMath.edgeMidpoints(path, true)
        for (let i = 0; i < _splitHandles.length && i < edges.length; i++) {
            _splitHandles[i].coordinate = edges[i].coordinate
            _edgeLabels[i].coordinate = edges[i].coordinate
            _edgeLabels[i].length = edges[i].length
        }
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

    function _updateTraceArea() {
        _traceObjects.destroyObjects()
        if (_traceMode && mapControl) {
            _traceObjects.createObject(_traceAreaComponent, mapControl, false)
        }
    }

    function _updateToolbar() {
        _toolbarObjects.destroyObjects()
        const toolbar = mapControl && mapControl.planEditToolbar ? mapControl.planEditToolbar : null
        if (visible && interactive && toolbar) {
            _toolbarObjects.createObject(_toolbarComponent, toolbar, false)
        }
    }

    function _interactiveOrVisibilityChanged() {
        if (!interactive && _traceMode) {
            mapPolygon.traceMode = false
        }
        _rebuildEditing()
        _updateRadiusHandle()
        _updateToolbar()
    }

    onInteractiveChanged: _interactiveOrVisibilityChanged()
    onVisibleChanged: _interactiveOrVisibilityChanged()
    onMapPolygonChanged: _interactiveOrVisibilityChanged()
    on_TraceModeChanged: _updateTraceArea()
    on_VertexDragChanged: _updatePositions()

    Connections {
        target: _root.mapPolygon
        function onCountChanged() { _root._rebuildEditing() }
        function onPathChanged() { _root._updatePositions() }
        function onDragPathChanged() { _root._updatePositions() }
        function onCenterChanged() { _root._updateRadiusHandle() }
    }

    Component.onCompleted: {
        if (mapControl) {
            _polygon = _polygonComponent.createObject(mapControl)
            mapControl.addMapItem(_polygon)
        }
        _interactiveOrVisibilityChanged()
    }
    Component.onDestruction: {
        if (mapPolygon && _traceMode) {
            mapPolygon.traceMode = false
        }
        if (_polygon) {
            if (mapControl) {
                mapControl.removeMapItem(_polygon)
            }
            _polygon.destroy()
        }
    }

    Timer {
        id: _radiusTimer
        interval: 0
        repeat: false
        onTriggered: _root._applyRadiusDrag()
    }

    ZVRDynamicObjectManager { id: _editingObjects }
    ZVRDynamicObjectManager { id: _circleObjects }
    ZVRDynamicObjectManager { id: _traceObjects }
    ZVRDynamicObjectManager { id: _toolbarObjects }

    Component {
        id: _polygonComponent
        MapPolygon {
            objectName: "editedPolygon"
            path: _root._vertexDrag ? _root.mapPolygon.dragPath : (_root.mapPolygon ? _root.mapPolygon.path : [])
            color: _root.mapPolygon && _root.mapPolygon.showAltColor ? _root.altColor : _root.interiorColor
            opacity: _root.interiorOpacity
            border.width: _root._vertexDrag ? 3 : _root.borderWidth
            border.color: _root._vertexDrag ? "orange" : _root.borderColor
        }
    }

    Component {
        id: _vertexHandleComponent
        MapQuickItem {
            objectName: "polygonVertexHandle"
            property int vertexIndex: -1
            property var dragArea: null
            anchorPoint.x: _root._handleSize / 2
            anchorPoint.y: _root._handleSize / 2
            z: Zelvaro.zOrderMapItems + 3
            sourceItem: Rectangle {
                width: _root._handleSize
                height: width
                radius: width / 2
                color: "white"
                opacity: 0.8
                border.width: 1
                border.color: Qt.rgba(0, 0, 0, 0.25)
                visible: !_root._circleMode && !_root._centerDrag
            }
        }
    }

    Component {
        id: _vertexDragComponent
        MissionItemIndicatorDrag {
            objectName: "polygonVertexDrag"
            property int vertexIndex: -1
            property bool dragging: false
            property bool _ready: false
            mapControl: _root.mapControl
            z: Zelvaro.zOrderMapItems + 3
            visible: !_root._circleMode
            Component.onCompleted: _ready = true
            onItemCoordinateChanged: {
                if (_ready && dragging) {
                    _root.mapPolygon.adjustVertex(vertexIndex, itemCoordinate)
                }
            }
            onDragStart: {
                dragging = true
                _root.mapPolygon.vertexDrag = true
            }
            onDragStop: {
                dragging = false
                _root.mapPolygon.vertexDrag = false
                _root.mapPolygon.verifyClockwiseWinding()
                _root._updatePositions()
            }
            onClicked: if (_root.interactive) _root.openMenu(vertexIndex)
        }
    }

    Component {
        id: _splitHandleComponent
        MapQuickItem {
            objectName: "polygonSplitHandle"
            property int edgeIndex: -1
            anchorPoint.x: _root._handleSize / 2
            anchorPoint.y: _root._handleSize / 2
            z: Zelvaro.zOrderMapItems + 2
            sourceItem: SplitIndicator {
                visible: !_root._circleMode && !_root._vertexDrag && !_root._centerDrag
                onClicked: if (_root.interactive) _root.mapPolygon.splitPolygonSegment(edgeIndex)
            }
        }
    }

    Component {
        id: _edgeLabelComponent
        MapQuickItem {
            id: _edgeLabel
            objectName: "polygonEdgeLabel"
            property real length: 0
            readonly property string labelText: GeometryMath.distanceText(length, Zelvaro.unitsConversion)
            anchorPoint.x: sourceItem ? sourceItem.width / 2 : 0
            anchorPoint.y: sourceItem ? sourceItem.height / 2 : 0
            z: Zelvaro.zOrderMapItems + 3
            sourceItem: Text {
                text: _edgeLabel.labelText
                color: "white"
                visible: _root._vertexDrag && !_root._circleMode
            }
        }
    }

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
                visible: !_root._vertexDrag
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
            visible: !_root._vertexDrag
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

    Component {
        id: _traceAreaComponent
        MouseArea {
            objectName: "polygonTraceArea"
            anchors.fill: parent
            z: Zelvaro.zOrderMapItems + 1
            acceptedButtons: Qt.LeftButton
            onClicked: (mouse) => {
                if (_root.interactive) {
                    _root.mapPolygon.appendVertex(_root.mapControl.toCoordinate(Qt.point(mouse.x, mouse.y), false))
                }
            }
        }
    }

    Component {
        id: _toolbarComponent
        RowLayout {
            objectName: "polygonToolbar"
            anchors.centerIn: parent
            z: 100
            ZVRButton {
                objectName: "polygonBasic"
                text: qsTr("Basic")
                visible: !_root._traceMode
                onClicked: _root.resetToDefault()
            }
            ZVRButton {
                objectName: "polygonCircular"
                text: qsTr("Circular")
                visible: !_root._traceMode
                onClicked: _root.resetToCircle()
            }
            ZVRButton {
                objectName: "polygonTrace"
                text: _root._traceMode ? qsTr("Done Tracing") : qsTr("Trace")
                onClicked: _root.toggleTrace()
            }
            ZVRButton {
                objectName: "polygonLoad"
                text: qsTr("Load KML/SHP...")
                visible: !_root._traceMode
                onClicked: _root.openFileDialog()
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

    // Made on first use: the position dialog pulls in the coordinate converters.
    property Component _positionDialogComponent: null
    ZVRPopupDialogFactory {
        id: _positionDialogFactory
        dialogComponent: _root._positionDialogComponent
        function openDialog(props) {
            if (!_root._positionDialogComponent) {
                _root._positionDialogComponent = Qt.createComponent("qrc:/qml/Zelvaro/Controls/EditPositionDialog.qml")
            }
            if (_root._positionDialogComponent.status !== Component.Ready) {
                console.warn("Edit position:", _root._positionDialogComponent.errorString())
                return null
            }
            return open(props)
        }
    }

    KMLOrSHPFileDialog {
        id: _fileDialog
        title: qsTr("Select Polygon File")
        onAcceptedForLoad: (file) => {
            _root.loadFile(file)
            close()
        }
    }
}
