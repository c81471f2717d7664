import QtQuick

import ZVR.Location
import Zelvaro
import Zelvaro.Controls

// A mission item on the map through the item's own visual (its `mapVisualQML`); an item
// whose visual is not part of this module yet shows its index label.
Item {
    id: _root
    // In the map's scene, so the shape editors inside show their handles while the map shows
    // and their menus and file dialogs find the window. The item has no size and draws nothing.
    parent: map

    property var map: null
    property var vehicle: null
    property var object: null
    property bool interactive: true

    signal clicked

    readonly property var _knownVisuals: ["SimpleItemMapVisual.qml", "TakeoffItemMapVisual.qml",
        "HomePositionMapVisual.qml", "StructureScanMapVisual.qml", "SurveyMapVisual.qml", "CorridorScanMapVisual.qml",
        "FWLandingPatternMapVisual.qml", "VTOLLandingPatternMapVisual.qml"]
    property var _visual: null

    function _visualUrl() {
        const name = object && object.mapVisualQML ? object.mapVisualQML : ""
        return _knownVisuals.indexOf(name) >= 0 ? Qt.resolvedUrl(name) : Qt.resolvedUrl("SimpleItemMapVisual.qml")
    }

    Component.onCompleted: {
        if (!map || !object) {
            return
        }
        const component = Qt.createComponent(_visualUrl())
        if (component.status !== Component.Ready) {
            console.warn("MissionItemMapVisual:", component.errorString())
            return
        }
        const properties = { map: map, object: object, vehicle: vehicle }
        properties.interactive = Qt.binding(function() { return _root.interactive })
        _visual = component.createObject(_root, properties)
        if (_visual && _visual.clicked) {
            _visual.clicked.connect(_root.clicked)
        }
    }
    Component.onDestruction: {
        if (_visual) {
            _visual.destroy()
            _visual = null
        }
    }
}
