import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtPositioning

import ZVR.Location
import Zelvaro
import Zelvaro.Controls

import "GeometryEditorMath.js" as GeometryMath

// An editable polyline on the map: vertex and split handles, tracing, a menu and the plan
// edit toolbar's line buttons.
Item {
    id: _root

    property var mapControl: null
    property var mapPolyline: null
    property bool interactive: mapPolyline ? mapPolyline.interactive : false
    property int lineWidth: 3
    property color lineColor: "#be781c"
    readonly property bool dragging: _dragging

    property bool _dragging: false
    property var _savedVertices: []
    property int _editingVertexIndex: -1
    property bool _removeVertexVisible: false

    property var _polyline: null
    property var _vertexHandles: []
    property var _splitHandles: []
    property var _edgeLabels: []

    readonly property var _centerViewport: mapControl && mapControl.centerViewport ? mapControl.centerViewport
                                                                                  : Qt.rect(0, 0, mapControl ? mapControl.width : 0, mapControl ? mapControl.height : 0)
    readonly property real _handleSize: ScreenTools.defaultFontPixelHeight * 1.5
    readonly property bool _vertexDrag: !!mapPolyline && mapPolyline.vertexDrag
    readonly property bool _traceMode: !!mapPolyline && mapPolyline.traceMode

    function _setPath(vertices) {
        mapPolyline.beginReset()
        mapPolyline.clear()
        for (let i = 0; i < vertices.length; i++) {
            mapPolyline.appendVertex(vertices[i])
        }
        mapPolyline.endReset()
    }

    function resetToDefault() {
        if (!mapControl || !mapPolyline) {
            return
        }
        _setPath(GeometryMath.defaultPolyline(_centerViewport, function(point) { return mapControl.toCoordinate(point, false) }))
    }

    function toggleTrace() {
        if (!mapPolyline) {
            return
        }
        if (_traceMode) {
            if (!GeometryMath.traceKept(mapPolyline.count, false)) {
                _setPath(_savedVertices)
            }
            mapPolyline.traceMode = false
        } else {
            _savedVertices = mapPolyline.path.slice()
            mapPolyline.traceMode = true
            mapPolyline.clear()
        }
    }

    function openMenu(vertexIndex) {
        _editingVertexIndex = vertexIndex
        _removeVertexVisible = GeometryMath.removeVertexAllowed(mapPolyline.count, false)
        _menu.popup()
    }

    function removeEditedVertex() {
        if (_editingVertexIndex >= 0) {
            mapPolyline.removeVertex(_editingVertexIndex)
            _editingVertexIndex = -1
        }
    }

    function openVertexPositionDialog() {
        const index = _editingVertexIndex
        const dialog = _positionDialogFactory.openDialog({ title: qsTr("Edit Vertex Position"), coordinate: mapPolyline.vertexCoordinate(index) })
        if (dialog) {
            dialog.coordinateChanged.connect(function() { mapPolyline.adjustVertex(index, dialog.coordinate) })
        }
        return dialog
    }

    function openFileDialog() {
        _fileDialog.openForLoad()
    }

    function loadFile(file) {
        mapPolyline.loadKMLOrSHPFile(file)
        if (typeof mapFitFunctions !== "undefined" && mapFitFunctions) {
            mapFitFunctions.fitMapViewportToMissionItems()
        }
    }

    function _rebuildEditing() {
        _editingObjects.destroyObjects()
        _vertexHandles = []
        _splitHandles = []
        _edgeLabels = []
        if (!visible || !interactive || !mapControl || !mapPolyline) {
            return
        }
        const handles = []
        for (let i = 0; i < mapPolyline.count; i++) {
            const handle = _editingObjects.createObject(_vertexHandleComponent, mapControl, true)
            const drag = _editingObjects.createObject(_vertexDragComponent, mapControl, false)
            drag.vertexIndex = i
            drag.itemIndicator = handle
            handles.push(handle)
        }
        _vertexHandles = handles
        const splits = []
        const labels = []
        for (let i = 0; i + 1 < mapPolyline.count; i++) {
            const split = _editingObjects.createObject(_splitHandleComponent, mapControl, true)
            split.edgeIndex = i
            splits.push(split)
            labels.push(_editingObjects.createObject(_edgeLabelComponent, mapControl, true))
        }
        _splitHandles = splits
        _edgeLabels = labels
        _updatePositions()
    }

    function _updatePositions() {
        if (!mapPolyline) {
            return
        }
        // Inserts inside the shape may announce the count before the path holds the vertex.
        if (_vertexHandles.length !== mapPolyline.count && visible && interactive && mapControl) {
            _rebuildEditing()
            return
        }
        const path = _vertexDrag ? mapPolyline.dragPath : mapPolyline.path
        for (let i = 0; i < _vertexHandles.length && i < path.length; i++) {
            _vertexHandles[i].coordinate = path[i]
        }
        const edges = GeometryMath.edgeMidpoints(path, false)
        for (let i = 0; i < _splitHandles.length && i < edges.length; i++) {
            _splitHandles[i].coordinate = edges[i].coordinate
            _edgeLabels[i].coordinate = edges[i].coordinate
            _edgeLabels[i].length = edges[i].length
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

    // Turning interactive off keeps tracing: only the handles and the toolbar go.
    function _interactiveOrVisibilityChanged() {
        _rebuildEditing()
        _updateToolbar()
    }

    onInteractiveChanged: _interactiveOrVisibilityChanged()
    onVisibleChanged: _interactiveOrVisibilityChanged()
    onMapPolylineChanged: _interactiveOrVisibilityChanged()
    on_TraceModeChanged: _updateTraceArea()
    on_VertexDragChanged: _updatePositions()

    Connections {
        target: _root.mapPolyline
        function onCountChanged() { _root._rebuildEditing() }
        function onPathChanged() { _root._updatePositions() }
        function onDragPathChanged() { _root._updatePositions() }
    }

    Component.onCompleted: {
        if (mapControl) {
            _polyline = _polylineComponent.createObject(mapControl)
            mapControl.addMapItem(_polyline)
        }
        _interactiveOrVisibilityChanged()
        _updateTraceArea()
    }
    Component.onDestruction: {
        if (_polyline) {
            if (mapControl) {
                mapControl.removeMapItem(_polyline)
            }
            _polyline.destroy()
        }
    }

    ZVRDynamicObjectManager { id: _editingObjects }
    ZVRDynamicObjectManager { id: _traceObjects }
    ZVRDynamicObjectManager { id: _toolbarObjects }

    Component {
        id: _polylineComponent
        MapPolyline {
            objectName: "editedPolyline"
            path: _root._vertexDrag ? _root.mapPolyline.dragPath : (_root.mapPolyline ? _root.mapPolyline.path : [])
            line.width: _root._vertexDrag ? 3 : _root.lineWidth
            line.color: _root._vertexDrag ? "orange" : _root.lineColor
            opacity: _root.opacity
        }
    }

    Component {
        id: _vertexHandleComponent
        MapQuickItem {
            objectName: "polylineVertexHandle"
            anchorPoint.x: _root._handleSize / 2
            anchorPoint.y: _root._handleSize / 2
            z: Zelvaro.zOrderMapItems + 3
            opacity: _root.opacity
            sourceItem: Rectangle {
                width: _root._handleSize
                height: width
                radius: width / 2
                color: "white"
                opacity: 0.8
                border.width: 1
                border.color: Qt.rgba(0, 0, 0, 0.25)
            }
        }
    }

    Component {
        id: _vertexDragComponent
        MissionItemIndicatorDrag {
            objectName: "polylineVertexDrag"
            property int vertexIndex: -1
            property bool _ready: false
            mapControl: _root.mapControl
            z: Zelvaro.zOrderMapItems + 3
            Component.onCompleted: _ready = true
            onItemCoordinateChanged: if (_ready && _root._dragging) _root.mapPolyline.adjustVertex(vertexIndex, itemCoordinate)
            onDragStart: {
                _root._dragging = true
                _root.mapPolyline.vertexDrag = true
            }
            onDragStop: {
                _root._dragging = false
                _root.mapPolyline.vertexDrag = false
                _root._updatePositions()
            }
            onClicked: _root.openMenu(vertexIndex)
        }
    }

    Component {
        id: _splitHandleComponent
        MapQuickItem {
            objectName: "polylineSplitHandle"
            property int edgeIndex: -1
            anchorPoint.x: _root._handleSize / 2
            anchorPoint.y: _root._handleSize / 2
            z: Zelvaro.zOrderMapItems + 2
            opacity: _root.opacity
            sourceItem: SplitIndicator {
                visible: !_root._vertexDrag
                onClicked: _root.mapPolyline.splitSegment(edgeIndex)
            }
        }
    }

    Component {
        id: _edgeLabelComponent
        MapQuickItem {
            id: _edgeLabel
            objectName: "polylineEdgeLabel"
            property real length: 0
            readonly property string labelText: GeometryMath.distanceText(length, Zelvaro.unitsConversion)
            anchorPoint.x: sourceItem ? sourceItem.width / 2 : 0
            anchorPoint.y: sourceItem ? sourceItem.height / 2 : 0
            z: Zelvaro.zOrderMapItems + 3
            sourceItem: Text {
                text: _edgeLabel.labelText
                color: "white"
                visible: _root._vertexDrag
            }
        }
    }

    Component {
        id: _traceAreaComponent
        MouseArea {
            objectName: "polylineTraceArea"
            anchors.fill: parent
            z: Zelvaro.zOrderMapItems + 1
            acceptedButtons: Qt.LeftButton
            onClicked: (mouse) => {
                if (_root.interactive) {
                    _root.mapPolyline.appendVertex(_root.mapControl.toCoordinate(Qt.point(mouse.x, mouse.y), false))
                }
            }
        }
    }

    Component {
        id: _toolbarComponent
        RowLayout {
            objectName: "polylineToolbar"
            anchors.centerIn: parent
            z: Zelvaro.zOrderMapItems + 2
            ZVRButton {
                objectName: "polylineBasic"
                text: qsTr("Basic")
                visible: !_root._traceMode
                onClicked: _root.resetToDefault()
            }
            ZVRButton {
                objectName: "polylineTrace"
                text: _root._traceMode ? qsTr("Done Tracing") : qsTr("Trace")
                onClicked: _root.toggleTrace()
            }
            ZVRButton {
                objectName: "polylineLoad"
                text: qsTr("Load KML/SHP...")
                visible: !_root._traceMode
                onClicked: _root.openFileDialog()
            }
        }
    }

    ZVRMenu {
        id: _menu
        objectName: "polylineMenu"
        parent: _root.mapControl ? _root.mapControl : _root

        ZVRMenuItem {
            objectName: "polylineRemoveVertex"
            text: qsTr("Remove vertex")
            visible: _root._removeVertexVisible
            height: visible ? implicitHeight : 0
            onTriggered: _root.removeEditedVertex()
        }
        ZVRMenuItem {
            objectName: "polylineEditVertex"
            text: qsTr("Edit position...")
            onTriggered: _root.openVertexPositionDialog()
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
        title: qsTr("Select Polyline File")
        onAcceptedForLoad: (file) => {
            _root.loadFile(file)
            close()
        }
    }
}
