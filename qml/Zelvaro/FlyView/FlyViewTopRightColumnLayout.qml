import QtQuick
import QtQuick.Layouts

import Zelvaro
import Zelvaro.Controls
import Zelvaro.FlightMap

// Top right of the fly view with a single vehicle: terrain loading and the camera control.
ColumnLayout {
    id: _root
    objectName: "flyViewTopRightColumn"
    spacing: ScreenTools.defaultFontPixelWidth * 0.75

    // The widget layer's width: the terrain progress takes at most a third of it.
    property real layerWidth: 0
    // The height it may take; the camera control gives way to stay within it.
    property real maximumHeight: Number.POSITIVE_INFINITY

    readonly property alias terrainProgress: _terrainProgress
    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? (Zelvaro.multiVehicleManager.activeVehicle ?? null) : null

    TerrainProgress {
        id: _terrainProgress
        Layout.alignment: Qt.AlignRight
        Layout.preferredWidth: Math.min(implicitWidth, _root.layerWidth / 3)
    }

    Loader {
        objectName: "flyViewTopRightPhotoVideo"
        Layout.alignment: Qt.AlignRight
        Layout.maximumHeight: _root.maximumHeight - (_terrainProgress.visible ? _terrainProgress.height + _root.spacing : 0)
        active: !!_root._activeVehicle && !!_root._activeVehicle.cameraManager
        visible: active
        sourceComponent: PhotoVideoControl { }
    }
}
