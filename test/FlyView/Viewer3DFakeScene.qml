import QtQuick

import Zelvaro.Viewer3D

// Stands in for the 3D scene: an item with the real camera controller, sized to the view.
Item {
    objectName: "viewer3DFakeScene"
    property Viewer3DCameraController cameraController: Viewer3DCameraController {
        viewportSize: Qt.size(800, 600)
    }
}
