import QtQuick

import ZVR
import Zelvaro
import Zelvaro.Controls

// Chooses a KML or SHP shape file from the mission folder.
ZVRFileDialog {
    folder: Zelvaro.settingsManager ? Zelvaro.settingsManager.appSettings.missionSavePath : ""
    title: qsTr("Select File")
    nameFilters: ShapeFileHelper.fileDialogKMLOrSHPFilters
}
