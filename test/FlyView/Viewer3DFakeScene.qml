import QtQuick

// Stands in for the 3D scene: an item with a camera controller that tells its scale.
Item {
    objectName: "viewer3DFakeScene"
    property var cameraController: QtObject {
        function sceneUnitsPerPixel() { return 0.5 }
    }
}
