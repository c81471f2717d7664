import QtQuick
import QtQuick.Layouts

import Zelvaro.Controls

// The pages of a transect pattern's editor: its grid, the camera, terrain following and presets.
ZVRTabBar {
    id: _root

    property bool showTerrainTab: true

    ZVRTabButton { objectName: "transectTab_grid"; text: qsTr("Grid") }
    ZVRTabButton { objectName: "transectTab_camera"; text: qsTr("Camera") }
    ZVRTabButton { objectName: "transectTab_terrain"; text: qsTr("Terrain"); visible: _root.showTerrainTab }
    ZVRTabButton { objectName: "transectTab_presets"; text: qsTr("Presets") }
}
