import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The 3D view: whether it is offered, its map source, and the building map it shows.
SettingsPage {
    id: _page
    objectName: "settingsPage_3DView"

    readonly property var _settingsManager: Zelvaro.settingsManager ? Zelvaro.settingsManager : null
    readonly property var _viewer3D: _settingsManager ? _settingsManager.viewer3DSettings : null
    readonly property bool _enabled: !!_viewer3D && _viewer3D.enabled.rawValue === true

    function _visible(fact) {
        return !!fact && (fact.userVisible === undefined || fact.userVisible)
    }

    // Each control carries its fact's description underneath.
    component FactDescription: ZVRLabel {
        property var fact: null
        Layout.fillWidth: true
        visible: !!fact && fact.shortDescription !== "" && _page._visible(fact)
        text: fact ? fact.shortDescription : ""
        font.pointSize: ScreenTools.smallFontPointSize
        wrapMode: Text.WordWrap
    }

    SettingsGroupLayout {
        objectName: "settingsGroup_General"
        Layout.fillWidth: true
        heading: qsTr("General")
        visible: _page.sectionFilter === -1 || _page.sectionFilter === 0

        FactCheckBoxSlider {
            objectName: "viewer3DSettings_enabled"
            Layout.fillWidth: true
            text: _page._viewer3D ? _page._viewer3D.enabled.label : ""
            fact: _page._viewer3D ? _page._viewer3D.enabled : null
            visible: _page._visible(fact)
        }
        FactDescription { fact: _page._viewer3D ? _page._viewer3D.enabled : null }

        FactCheckBoxSlider {
            objectName: "viewer3DSettings_keepSceneAlive"
            Layout.fillWidth: true
            text: _page._viewer3D ? _page._viewer3D.keepSceneAlive.label : ""
            fact: _page._viewer3D ? _page._viewer3D.keepSceneAlive : null
            visible: _page._visible(fact)
        }
        FactDescription { fact: _page._viewer3D ? _page._viewer3D.keepSceneAlive : null }

        LabelledFactComboBox {
            objectName: "viewer3DSettings_mapProvider"
            Layout.fillWidth: true
            label: _page._viewer3D ? _page._viewer3D.mapProvider.label : ""
            fact: _page._viewer3D ? _page._viewer3D.mapProvider : null
            indexModel: false
            visible: _page._visible(fact)
        }
        FactDescription { fact: _page._viewer3D ? _page._viewer3D.mapProvider : null }
    }

    SettingsGroupLayout {
        objectName: "settingsGroup_Data"
        Layout.fillWidth: true
        heading: qsTr("Data")
        visible: _page.sectionFilter === -1 || _page.sectionFilter === 1
        enabled: _page._enabled

        LabelledFactBrowse {
            objectName: "viewer3DSettings_osmFilePath"
            Layout.fillWidth: true
            visible: !ScreenTools.isMobile && _page._visible(fact)
            label: _page._viewer3D ? _page._viewer3D.osmFilePath.label : ""
            fact: _page._viewer3D ? _page._viewer3D.osmFilePath : null
            selectFolder: false
            nameFilters: [qsTr("OpenStreetMap files (*.osm)"), qsTr("All Files (*)")]
        }
        LabelledFactTextField {
            objectName: "viewer3DSettings_osmFilePathText"
            Layout.fillWidth: true
            visible: ScreenTools.isMobile && _page._visible(fact)
            label: _page._viewer3D ? _page._viewer3D.osmFilePath.label : ""
            fact: _page._viewer3D ? _page._viewer3D.osmFilePath : null
        }
        FactDescription { fact: _page._viewer3D ? _page._viewer3D.osmFilePath : null }

        LabelledFactTextField {
            objectName: "viewer3DSettings_buildingLevelHeight"
            Layout.fillWidth: true
            visible: _page._visible(fact)
            label: _page._viewer3D ? _page._viewer3D.buildingLevelHeight.label : ""
            fact: _page._viewer3D ? _page._viewer3D.buildingLevelHeight : null
            textFieldShowUnits: true
        }
        FactDescription { fact: _page._viewer3D ? _page._viewer3D.buildingLevelHeight : null }

        LabelledFactTextField {
            objectName: "viewer3DSettings_altitudeBias"
            Layout.fillWidth: true
            visible: _page._visible(fact)
            label: _page._viewer3D ? _page._viewer3D.altitudeBias.label : ""
            fact: _page._viewer3D ? _page._viewer3D.altitudeBias : null
            textFieldShowUnits: true
        }
        FactDescription { fact: _page._viewer3D ? _page._viewer3D.altitudeBias : null }
    }
}
