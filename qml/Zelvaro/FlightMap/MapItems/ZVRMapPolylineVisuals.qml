import QtQuick
import ZVR.Location

import Zelvaro.Controls

import "GeometryEditorMath.js" as GeometryMath

// An editable polyline on the map: the shared editor with no closing edge; its handles follow
// the editor's opacity and turning interactive off keeps tracing.
ZVRMapPathVisuals {
    id: _root

    property var mapPolyline: null
    property int lineWidth: 3
    property color lineColor: "#be781c"

    mapPath: mapPolyline
    namePrefix: "polyline"
    handleOpacity: opacity
    fileDialogTitle: qsTr("Select Polyline File")

    shapeComponent: Component {
        MapPolyline {
            objectName: "editedPolyline"
            path: _root._vertexDrag ? _root.mapPolyline.dragPath : (_root.mapPolyline ? _root.mapPolyline.path : [])
            line.width: _root._vertexDrag ? 3 : _root.lineWidth
            line.color: _root._vertexDrag ? "orange" : _root.lineColor
            opacity: _root.opacity
        }
    }

    onVertexClicked: (vertexIndex) => openMenu(vertexIndex)
    onBasicClicked: resetToDefault()
    onTraceClicked: toggleTrace()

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
}
