import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Zelvaro
import Zelvaro.Controls

// The "Offline Maps" section of the maps settings: the stored tile sets, adding a set,
// import and export of tile-set files with their progress.
Item {
    id: _root
    Layout.fillWidth: true
    implicitHeight: _group.implicitHeight
    visible: sectionFilter === -1 || sectionFilter === section

    property int section: 1
    property int sectionFilter: -1
    // Where editors go: the main window's content item in the application.
    property Item editorParent: (typeof mainWindow !== "undefined" && mainWindow && mainWindow.contentItem)
                                ? mainWindow.contentItem : _root

    readonly property var manager: Zelvaro.mapEngineManager ? Zelvaro.mapEngineManager : null
    readonly property var appSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.appSettings : null
    // ZVRMapEngineManager.ImportAction values.
    readonly property int actionImporting: 1
    readonly property int actionExporting: 2
    readonly property bool busy: !!manager && (manager.importAction === actionExporting
                                               || manager.importAction === actionImporting)
    readonly property var corePluginOptions: Zelvaro.corePlugin ? Zelvaro.corePlugin.options : null

    function _openEditor(tileSet) {
        const editor = _editorComponent.createObject(_root.editorParent, tileSet ? { tileSet: tileSet } : {})
        if (!editor) {
            console.warn("OfflineMapSettings: could not create the editor")
            return null
        }
        if (tileSet) {
            editor.showInfo()
        } else {
            editor.addNewSet()
        }
        return editor
    }

    Component.onCompleted: if (manager) manager.loadTileSets()

    Connections {
        target: _root.manager
        function onErrorMessageChanged() { _errorFactory.open() }
    }

    SettingsGroupLayout {
        id: _group
        width: _root.width
        heading: qsTr("Offline Maps")
        headingDescription: qsTr("Download map tiles for use when offline")

        Repeater {
            model: _root.manager ? _root.manager.tileSets : null

            OfflineMapInfo {
                required property var object
                objectName: "offlineMapInfo"
                tileSet: object
                enabled: !!object && !object.deleting
                onClicked: _root._openEditor(object)
            }
        }

        LabelledButton {
            objectName: "offlineMapAdd"
            label: qsTr("Add New Set")
            buttonText: qsTr("Add")
            enabled: !_root.busy && !!_root.manager
            onClicked: _root._openEditor(null)
        }

        LabelledButton {
            objectName: "offlineMapImport"
            label: qsTr("Import Map Tiles")
            buttonText: qsTr("Import")
            visible: !_root.corePluginOptions || _root.corePluginOptions.showOfflineMapImport
            enabled: !_root.busy && !!_root.manager
            onClicked: {
                _root.manager.importAction = 0
                _importFactory.open()
            }
        }

        LabelledButton {
            objectName: "offlineMapExport"
            label: qsTr("Export Map Tiles")
            buttonText: qsTr("Export")
            visible: !_root.corePluginOptions || _root.corePluginOptions.showOfflineMapExport
            enabled: !_root.busy && !!_root.manager
            onClicked: _exportFactory.open()
        }

        RowLayout {
            objectName: "offlineMapProgressRow"
            Layout.fillWidth: true
            spacing: ScreenTools.defaultFontPixelWidth
            visible: _root.busy

            ZVRLabel {
                Layout.fillWidth: true
                font.bold: true
                text: _root.manager && _root.manager.importAction === _root.actionExporting ? qsTr("Exporting")
                                                                                             : qsTr("Importing")
            }
            ZVRProgressBar {
                Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 25
                from: 0
                to: 100
                value: _root.manager ? _root.manager.actionProgress : 0
            }
        }
    }

    Component {
        id: _editorComponent
        OfflineMapEditor {
            anchors.fill: parent
            z: Zelvaro.zOrderTopMost
        }
    }

    ZVRPopupDialogFactory {
        id: _errorFactory
        dialogComponent: _errorComponent
    }
    Component {
        id: _errorComponent
        ZVRSimpleMessageDialog {
            title: qsTr("Error Message")
            text: _root.manager ? _root.manager.errorMessage : ""
            buttons: Dialog.Close
        }
    }

    ZVRPopupDialogFactory {
        id: _exportFactory
        dialogComponent: _exportComponent
    }
    Component {
        id: _exportComponent
        ZVRPopupDialog {
            title: qsTr("Export Selected Tile Sets")
            buttons: Dialog.Ok | Dialog.Cancel
            onAccepted: {
                close()
                _fileDialog.title = qsTr("Export Tiles")
                _fileDialog.nameFilters = _fileDialog.tileSetFilters
                _fileDialog.openForSave()
            }

            ColumnLayout {
                spacing: ScreenTools.defaultFontPixelWidth / 2
                Repeater {
                    model: _root.manager ? _root.manager.tileSets : null
                    ZVRCheckBox {
                        required property var object
                        objectName: "offlineMapExportBox"
                        text: object ? object.name : ""
                        checked: !!object && object.selected
                        onClicked: object.selected = checked
                    }
                }
            }
        }
    }

    ZVRPopupDialogFactory {
        id: _importFactory
        dialogComponent: _importComponent
    }
    Component {
        id: _importComponent
        ZVRPopupDialog {
            title: qsTr("Import TileSets")
            buttons: Dialog.Ok | Dialog.Cancel
            onAccepted: {
                close()
                _fileDialog.title = qsTr("Import Tiles")
                _fileDialog.nameFilters = _fileDialog.importFilters
                _fileDialog.openForLoad()
            }

            ColumnLayout {
                spacing: ScreenTools.defaultFontPixelWidth / 2
                ZVRRadioButton {
                    objectName: "offlineMapImportAppend"
                    text: qsTr("Append to existing sets")
                    checked: !!_root.manager && !_root.manager.importReplace
                    onClicked: _root.manager.importReplace = !checked
                }
                ZVRRadioButton {
                    objectName: "offlineMapImportReplace"
                    text: qsTr("Replace existing sets")
                    checked: !!_root.manager && _root.manager.importReplace
                    onClicked: _root.manager.importReplace = checked
                }
            }
        }
    }

    ZVRFileDialog {
        id: _fileDialog
        folder: _root.appSettings ? _root.appSettings.missionSavePath : ""
        defaultSuffix: _root.appSettings ? _root.appSettings.tilesetFileExtension : "zvrtiledb"
        // Exports write tile-set files; imports also take archives that hold one.
        readonly property var tileSetFilters: [qsTr("Tile Sets (*.%1)").arg(defaultSuffix)]
        readonly property string archivePatterns: _root.manager ? _root.manager.archiveNamePatterns.join(" ") : ""
        readonly property var importFilters: [
            qsTr("Tile Sets and Archives (*.%1 %2)").arg(defaultSuffix).arg(archivePatterns),
            qsTr("Tile Sets (*.%1)").arg(defaultSuffix),
            qsTr("Archives (%1)").arg(archivePatterns)
        ]
        nameFilters: tileSetFilters
        onAcceptedForSave: (file) => {
            close()
            _root.manager.exportSets(file)
        }
        onAcceptedForLoad: (file) => {
            close()
            _root.manager.importFile(file)
        }
    }
}
