import QtQuick
import QtQuick.Layouts
import QtPositioning

import ZVR.Location
import Zelvaro
import Zelvaro.Controls

import "GeometryEditorMath.js" as GeometryMath

// The editor the polygon and the polyline share: the shape on the map, vertex and split
// handles, edge-length labels, tracing, the vertex position dialog, file loading and the plan
// edit toolbar. The two editors say what differs through the properties and signals below.
Item {
    id: _root

    property var mapControl: null
    property var mapPath: null
    property bool interactive: mapPath ? mapPath.interactive : false

    // What the shape sets.
    property bool closed: false                 // the last vertex joins the first
    property string namePrefix: ""              // objectName prefix of every part
    property Component shapeComponent: null     // the map item that draws the path
    property real handleOpacity: 1
    property bool vertexHandleShown: true
    property bool vertexDragShown: true
    property bool splitHandleShown: !_vertexDrag
    property bool edgeLabelShown: _vertexDrag
    property bool clicksNeedInteractive: false  // vertex and split clicks count only while interactive
    property bool holdDraggedHandle: false      // a dragged handle is left where the drag area puts it
    property bool endsTracing: false            // inactive or destroyed, the editor ends tracing
    property bool circleButtonShown: false
    property real toolbarZ: Zelvaro.zOrderMapItems + 2
    property string fileDialogTitle: ""

    readonly property bool dragging: _dragging

    signal vertexClicked(int vertexIndex)
    signal vertexDragStopped()
    signal vertexPositionEdited()
    signal editingRebuilt()
    signal editingDestroyed()
    signal refreshed()
    signal basicClicked()
    signal circularClicked()
    signal traceClicked()

    property bool _dragging: false
    property var _savedVertices: []
    property int _editingVertexIndex: -1
    property bool _removeVertexVisible: false

    property var _shape: null
    property var _vertexHandles: []
    property var _splitHandles: []
    property var _edgeLabels: []

    readonly property var _centerViewport: mapControl && mapControl.centerViewport ? mapControl.centerViewport
                                                                                  : Qt.rect(0, 0, mapControl ? mapControl.width : 0, mapControl ? mapControl.height : 0)
    readonly property real _handleSize: ScreenTools.defaultFontPixelHeight * 1.5
    readonly property bool _vertexDrag: !!mapPath && mapPath.vertexDrag
    readonly property bool _traceMode: !!mapPath && mapPath.traceMode

    function removeEditedVertex() {
        if (_editingVertexIndex >= 0) {
            mapPath.removeVertex(_editingVertexIndex)
            _editingVertexIndex = -1
        }
    }

    function openVertexPositionDialog() {
        const index = _editingVertexIndex
        const dialog = _openPositionDialog({ title: qsTr("Edit Vertex Position"), coordinate: mapPath.vertexCoordinate(index) })
        if (dialog) {
            dialog.coordinateChanged.connect(function() {
                mapPath.adjustVertex(index, dialog.coordinate)
                _root.vertexPositionEdited()
            })
        }
        return dialog
    }

    function _openPositionDialog(props) {
        return _positionDialogFactory.openDialog(props)
    }

    function openFileDialog() {
        _fileDialog.openForLoad()
    }

    function loadFile(file) {
        mapPath.loadKMLOrSHPFile(file)
        if (typeof mapFitFunctions !== "undefined" && mapFitFunctions) {
            mapFitFunctions.fitMapViewportToMissionItems()
        }
    }

    function _createEditingObject(component) {
        return _editingObjects.createObject(component, mapControl, true)
    }

    function _createEditingArea(component) {
        return _editingObjects.createObject(component, mapControl, false)
    }

    function _destroyEditing() {
        _editingObjects.destroyObjects()
        _vertexHandles = []
        _splitHandles = []
        _edgeLabels = []
        editingDestroyed()
    }

    function _rebuildEditing() {
        _destroyEditing()
        if (!visible || !interactive || !mapControl || !mapPath) {
            return
        }
        const handles = []
        for (let i = 0; i < mapPath.count; i++) {
            const handle = _createEditingObject(_vertexHandleComponent)
            handle.vertexIndex = i
            handles.push(handle)
            const drag = _createEditingArea(_vertexDragComponent)
            drag.vertexIndex = i
            drag.itemIndicator = handle
            handle.dragArea = drag
        }
        _vertexHandles = handles
        const splits = []
        const labels = []
        const edgeCount = closed ? mapPath.count : mapPath.count - 1
        for (let i = 0; i < edgeCount; i++) {
            const split = _createEditingObject(_splitHandleComponent)
            split.edgeIndex = i
            splits.push(split)
            labels.push(_createEditingObject(_edgeLabelComponent))
        }
        _splitHandles = splits
        _edgeLabels = labels
        editingRebuilt()
        _updatePositions()
    }

    function _updatePositions() {
        if (!mapPath) {
            return
        }
        // Inserts inside the shape may announce the count before the path holds the vertex.
        if (_vertexHandles.length !== mapPath.count && visible && interactive && mapControl) {
            _rebuildEditing()
            return
        }
        const path = _vertexDrag ? mapPath.dragPath : mapPath.path
        for (let i = 0; i < _vertexHandles.length && i < path.length; i++) {
            if (!holdDraggedHandle || !_vertexHandles[i].dragArea.dragging) {
                _vertexHandles[i].coordinate = path[i]
            }
        }
        const edges = GeometryMath.edgeMidpoints(path, closed)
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

    function _interactiveOrVisibilityChanged() {
        if (endsTracing && !interactive && _traceMode) {
            mapPath.traceMode = false
        }
        _rebuildEditing()
        refreshed()
        _updateToolbar()
    }

    onInteractiveChanged: _interactiveOrVisibilityChanged()
    onVisibleChanged: _interactiveOrVisibilityChanged()
    onMapPathChanged: _interactiveOrVisibilityChanged()
    on_TraceModeChanged: _updateTraceArea()
    on_VertexDragChanged: _updatePositions()

    Connections {
        target: _root.mapPath
        function onCountChanged() { _root._rebuildEditing() }
        function onPathChanged() { _root._updatePositions() }
        function onDragPathChanged() { _root._updatePositions() }
    }

    Component.onCompleted: {
        if (mapControl && shapeComponent) {
            _shape = shapeComponent.createObject(mapControl)
            mapControl.addMapItem(_shape)
        }
        _interactiveOrVisibilityChanged()
        // A line's editor keeps tracing while inactive, so it may start inside a trace.
        if (!endsTracing) {
            _updateTraceArea()
        }
    }
    Component.onDestruction: {
        if (endsTracing && mapPath && _traceMode) {
            mapPath.traceMode = false
        }
        if (_shape) {
            if (mapControl) {
                mapControl.removeMapItem(_shape)
            }
            _shape.destroy()
        }
    }

    ZVRDynamicObjectManager { id: _editingObjects }
    ZVRDynamicObjectManager { id: _traceObjects }
    ZVRDynamicObjectManager { id: _toolbarObjects }

    Component {
        id: _vertexHandleComponent
        MapQuickItem {
            objectName: _root.namePrefix + "VertexHandle"
            property int vertexIndex: -1
            property var dragArea: null
            anchorPoint.x: _root._handleSize / 2
            anchorPoint.y: _root._handleSize / 2
            z: Zelvaro.zOrderMapItems + 3
            opacity: _root.handleOpacity
            sourceItem: Rectangle {
                width: _root._handleSize
                height: width
                radius: width / 2
                color: "white"
                opacity: 0.8
                border.width: 1
                border.color: Qt.rgba(0, 0, 0, 0.25)
                visible: _root.vertexHandleShown
            }
        }
    }

    Component {
        id: _vertexDragComponent
        MissionItemIndicatorDrag {
            objectName: _root.namePrefix + "VertexDrag"
            property int vertexIndex: -1
            property bool dragging: false
            property bool _ready: false
            mapControl: _root.mapControl
            z: Zelvaro.zOrderMapItems + 3
            visible: _root.vertexDragShown
            Component.onCompleted: _ready = true
            onItemCoordinateChanged: {
                if (_ready && dragging) {
                    _root.mapPath.adjustVertex(vertexIndex, itemCoordinate)
                }
            }
            onDragStart: {
                dragging = true
                _root._dragging = true
                _root.mapPath.vertexDrag = true
            }
            onDragStop: {
                dragging = false
                _root._dragging = false
                _root.mapPath.vertexDrag = false
                _root.vertexDragStopped()
                _root._updatePositions()
            }
            onClicked: if (!_root.clicksNeedInteractive || _root.interactive) _root.vertexClicked(vertexIndex)
        }
    }

    Component {
        id: _splitHandleComponent
        MapQuickItem {
            objectName: _root.namePrefix + "SplitHandle"
            property int edgeIndex: -1
            anchorPoint.x: _root._handleSize / 2
            anchorPoint.y: _root._handleSize / 2
            z: Zelvaro.zOrderMapItems + 2
            opacity: _root.handleOpacity
            sourceItem: SplitIndicator {
                visible: _root.splitHandleShown
                onClicked: {
                    if (_root.clicksNeedInteractive && !_root.interactive) {
                        return
                    }
                    if (_root.closed) {
                        _root.mapPath.splitPolygonSegment(edgeIndex)
                    } else {
                        _root.mapPath.splitSegment(edgeIndex)
                    }
                }
            }
        }
    }

    Component {
        id: _edgeLabelComponent
        MapQuickItem {
            id: _edgeLabel
            objectName: _root.namePrefix + "EdgeLabel"
            property real length: 0
            readonly property string labelText: GeometryMath.distanceText(length, Zelvaro.unitsConversion)
            anchorPoint.x: sourceItem ? sourceItem.width / 2 : 0
            anchorPoint.y: sourceItem ? sourceItem.height / 2 : 0
            z: Zelvaro.zOrderMapItems + 3
            sourceItem: Text {
                text: _edgeLabel.labelText
                color: "white"
                visible: _root.edgeLabelShown
            }
        }
    }

    Component {
        id: _traceAreaComponent
        MouseArea {
            objectName: _root.namePrefix + "TraceArea"
            anchors.fill: parent
            z: Zelvaro.zOrderMapItems + 1
            acceptedButtons: Qt.LeftButton
            onClicked: (mouse) => {
                if (_root.interactive) {
                    _root.mapPath.appendVertex(_root.mapControl.toCoordinate(Qt.point(mouse.x, mouse.y), false))
                }
            }
        }
    }

    Component {
        id: _toolbarComponent
        RowLayout {
            objectName: _root.namePrefix + "Toolbar"
            anchors.centerIn: parent
            z: _root.toolbarZ
            ZVRButton {
                objectName: _root.namePrefix + "Basic"
                text: qsTr("Basic")
                visible: !_root._traceMode
                onClicked: _root.basicClicked()
            }
            ZVRButton {
                objectName: _root.namePrefix + "Circular"
                text: qsTr("Circular")
                visible: _root.circleButtonShown && !_root._traceMode
                onClicked: _root.circularClicked()
            }
            ZVRButton {
                objectName: _root.namePrefix + "Trace"
                text: _root._traceMode ? qsTr("Done Tracing") : qsTr("Trace")
                onClicked: _root.traceClicked()
            }
            ZVRButton {
                objectName: _root.namePrefix + "Load"
                text: qsTr("Load KML/SHP...")
                visible: !_root._traceMode
                onClicked: _root.openFileDialog()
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
        title: _root.fileDialogTitle
        onAcceptedForLoad: (file) => {
            _root.loadFile(file)
            close()
        }
    }
}
