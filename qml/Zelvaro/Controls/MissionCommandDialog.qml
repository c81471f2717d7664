import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// Picks a mission item's command: a category, then one of its commands.
ZVRPopupDialog {
    id: _root
    title: qsTr("Select Mission Command")
    buttons: Dialog.Cancel

    property var vehicle: null
    property var missionItem: null
    property var map: null
    property bool flyThroughCommandsAllowed: false

    readonly property var _tree: Zelvaro.missionCommandTree
    readonly property var _categories: _tree ? _tree.categoriesForVehicle(vehicle) : []

    // Gives the item its new command, with the map centre as the hint for a new coordinate.
    function selectCommand(command) {
        if (missionItem) {
            if (map && typeof missionItem.setMapCenterHintForCommandChange === "function") {
                missionItem.setMapCenterHintForCommandChange(map.center)
            }
            missionItem.command = command
        }
        close()
    }

    ColumnLayout {
        width: ScreenTools.defaultFontPixelWidth * 50
        spacing: ScreenTools.defaultDialogControlSpacing

        RowLayout {
            spacing: ScreenTools.defaultFontPixelWidth

            ZVRLabel { text: qsTr("Category:") }

            ZVRComboBox {
                id: _categoryCombo
                objectName: "categoryCombo"
                Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 30
                model: _root._categories
                Component.onCompleted: {
                    const index = _root.missionItem ? _root._categories.indexOf(_root.missionItem.category) : -1
                    currentIndex = index >= 0 ? index : 0
                }
            }
        }

        Repeater {
            model: _root._tree && _categoryCombo.currentText !== ""
                   ? _root._tree.getCommandsForCategory(_root.vehicle, _categoryCombo.currentText, _root.flyThroughCommandsAllowed)
                   : []

            delegate: Rectangle {
                id: _block
                objectName: "command_" + modelData.command
                Layout.fillWidth: true
                implicitHeight: _blockColumn.implicitHeight + ScreenTools.defaultFontPixelHeight / 2
                color: _palette.button

                required property var modelData

                ZVRPalette { id: _palette; colorGroupEnabled: true }

                Column {
                    id: _blockColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.margins: ScreenTools.defaultFontPixelWidth / 2

                    ZVRLabel {
                        text: _block.modelData.friendlyName
                        font.bold: true
                        color: _palette.buttonText
                    }

                    ZVRLabel {
                        width: parent.width
                        text: _block.modelData.description
                        wrapMode: Text.WordWrap
                        color: _palette.buttonText
                    }
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: _root.selectCommand(_block.modelData.command)
                }
            }
        }
    }
}
