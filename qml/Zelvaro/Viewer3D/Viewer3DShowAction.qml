import QtQuick

import ZVR
import Zelvaro
import Zelvaro.Viewer3D

// Switches the fly view between the map and the 3D view: "3D View" on the map, "Fly" in 3D.
// Hidden while the 3D viewer is off in the settings or this build has no 3D scene.
ToolStripAction {
    id: _root
    objectName: "viewer3DShowAction"

    // Engines that do not register the 3D viewer (tests, editions without it) leave it null.
    property var viewer3DManager: typeof ZVRViewer3DManager !== "undefined" ? ZVRViewer3DManager : null

    readonly property var _settings: Zelvaro.settingsManager ? (Zelvaro.settingsManager.viewer3DSettings ?? null) : null
    readonly property bool _enabledSetting: !!_settings && !!_settings.enabled && _settings.enabled.rawValue === true
    readonly property bool _in3D: !!viewer3DManager && viewer3DManager.displayMode === 1

    text: _in3D ? qsTr("Fly") : qsTr("3D View")
    iconSource: _in3D ? "/qmlimages/PaperPlane.svg" : "qrc:/qml/Zelvaro/Viewer3D/City3DMapIcon.svg"
    visible: _enabledSetting && !!viewer3DManager && viewer3DManager.sceneAvailable === true
    enabled: visible

    onTriggered: {
        if (viewer3DManager) {
            viewer3DManager.setDisplayMode(_in3D ? 0 : 1)
        }
    }
}
