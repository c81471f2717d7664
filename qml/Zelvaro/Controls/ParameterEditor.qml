import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// The parameters panel: one vehicle's parameters by category and group, with search,
// filters, favourites and the tools menu.
Item {
    id: _root

    property alias controller: _controller

    readonly property var _vehicle: _controller.vehicle
    readonly property bool _filtered: _controller.searchText.trim() !== "" || _controller.showModifiedOnly
                                      || _controller.showFavoritesOnly
    readonly property var _table: _controller.parameters
    readonly property real _margin: ScreenTools.defaultFontPixelWidth
    readonly property real _favoriteWidth: ScreenTools.defaultFontPixelWidth * 5
    readonly property real _nameWidth: ScreenTools.defaultFontPixelWidth * 22
    readonly property real _valueWidth: ScreenTools.defaultFontPixelWidth * 26

    ParameterEditorController { id: _controller }
    ZVRPalette { id: _palette; colorGroupEnabled: _root.enabled }

    function _headerText(section) {
        return _table ? _table.headerData(section, Qt.Horizontal, 0) : ""
    }

    function _valueText(fact) {
        if (!fact) {
            return ""
        }
        if (fact.enumStrings.length === 0) {
            return fact.valueString + " " + fact.units
        }
        if (fact.bitmaskStrings.length !== 0) {
            return fact.selectedBitmaskStrings.join(",")
        }
        return fact.enumStringValue
    }

    function showEditor(fact) {
        return fact ? _editorDialogFactory.open({ fact: fact, showRCToParam: !!(_root._vehicle && _root._vehicle.px4Firmware) }) : null
    }

    readonly property var _appSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.appSettings : null

    function _localPath(url) {
        var text = url.toString()
        return decodeURIComponent(text.startsWith("file://") ? text.substring(7) : text)
    }

    function _openFileDialog(save) {
        var dialog = _fileDialogComponent.createObject(_root, { saving: save })
        if (dialog) {
            dialog.open()
        }
    }

    function loadForReview(path) {
        if (_controller.buildDiffFromFile(path)) {
            _diffDialogFactory.open({ paramController: _controller })
        }
    }

    function _confirm(title, text, buttons, action) {
        Zelvaro.showMessageDialog(_root, title, text, buttons, action)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: _margin
        spacing: ScreenTools.defaultFontPixelHeight / 2

        RowLayout {
            Layout.fillWidth: true
            spacing: _margin

            ZVRTextField {
                id: _searchField
                objectName: "parameterSearchField"
                Layout.fillWidth: true
                placeholderText: qsTr("Search")
                onDisplayTextChanged: _controller.searchText = displayText
            }

            ZVRButton {
                text: qsTr("Clear")
                onClicked: {
                    if (ScreenTools.isMobile) {
                        Qt.inputMethod.hide()
                    }
                    _clearTimer.restart()
                }
            }

            ZVRCheckBox {
                objectName: "hideReadOnlyCheckBox"
                text: qsTr("Hide read-only")
                checked: _controller.hideReadOnly
                onClicked: _controller.hideReadOnly = checked
            }

            ZVRButton {
                id: _toolsButton
                objectName: "parameterToolsButton"
                text: qsTr("Tools")
                onClicked: _toolsMenu.popup()
            }
        }

        ZVRTabBar {
            objectName: "parameterFilterTabs"
            Layout.fillWidth: true
            onCurrentIndexChanged: {
                _controller.showModifiedOnly = currentIndex === 1
                _controller.showFavoritesOnly = currentIndex === 2
            }

            ZVRTabButton { text: qsTr("Full List") }
            ZVRTabButton { text: qsTr("Modified") }
            ZVRTabButton { text: qsTr("Favorites") }
        }

        // The vehicle's metadata comes in English only: said once, where the interface is
        // in another language.
        ZVRLabel {
            readonly property string _english: "Descriptions and values of the parameters are shown as the vehicle's metadata gives them."
            objectName: "parameterMetadataLanguageNote"
            Layout.fillWidth: true
            text: qsTr("Descriptions and values of the parameters are shown as the vehicle's metadata gives them.")
            visible: text !== _english
            wrapMode: Text.WordWrap
            font.pointSize: ScreenTools.smallFontPointSize
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: _margin

            ZVRFlickable {
                id: _categoryColumn
                objectName: "parameterCategoryColumn"
                Layout.fillHeight: true
                Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 24
                visible: !_root._filtered
                clip: true
                contentHeight: _categoryList.height

                Column {
                    id: _categoryList
                    width: _categoryColumn.width
                    spacing: ScreenTools.defaultFontPixelHeight / 4

                    Repeater {
                        model: _controller.categories

                        Column {
                            id: _categoryDelegate
                            width: _categoryList.width
                            spacing: ScreenTools.defaultFontPixelHeight / 4

                            required property var object
                            readonly property bool _current: _controller.currentCategory === object

                            SectionHeader {
                                objectName: "parameterCategory_" + _categoryDelegate.object.name
                                width: parent.width
                                text: _categoryDelegate.object.name
                                checked: _categoryDelegate._current
                                onClicked: {
                                    _controller.currentCategory = _categoryDelegate.object
                                    checked = Qt.binding(function() { return _categoryDelegate._current })
                                }
                            }

                            Repeater {
                                model: _categoryDelegate._current ? _categoryDelegate.object.groups : null

                                ZVRButton {
                                    required property var object
                                    objectName: "parameterGroup_" + object.name
                                    width: _categoryDelegate.width
                                    text: object.name
                                    // A long group name takes two lines in the narrow column.
                                    wrapMode: Text.WordWrap
                                    horizontalAlignment: Text.AlignHCenter
                                    checkable: true
                                    checked: _controller.currentGroup === object
                                    onClicked: {
                                        _controller.currentGroup = object
                                        checked = Qt.binding(function() { return _controller.currentGroup === object })
                                    }
                                }
                            }
                        }
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0

                Row {
                    ZVRLabel { width: _favoriteWidth; text: _root._headerText(0); font.bold: true }
                    ZVRLabel { width: _nameWidth; text: _root._headerText(1); font.bold: true }
                    ZVRLabel { width: _valueWidth; text: _root._headerText(2); font.bold: true }
                    ZVRLabel { text: _root._headerText(3); font.bold: true }
                }

                ZVRListView {
                    id: _parameterList
                    objectName: "parameterTable"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    model: _root._table

                    delegate: Item {
                        id: _row
                        objectName: "parameterRow_" + (fact ? fact.name : "")
                        width: _parameterList.width
                        height: _rowContent.height

                        required property var fact
                        readonly property bool _modified: fact && fact.defaultValueAvailable && !fact.valueEqualsDefault

                        Row {
                            id: _rowContent

                            Item {
                                width: _favoriteWidth
                                height: _favoriteBox.height
                                ZVRCheckBox {
                                    id: _favoriteBox
                                    checked: _row.fact ? _controller.favoriteParameterNames.indexOf(_row.fact.name) >= 0 : false
                                    onClicked: {
                                        _controller.toggleFavorite(_row.fact.name)
                                        checked = Qt.binding(function() {
                                            return _row.fact ? _controller.favoriteParameterNames.indexOf(_row.fact.name) >= 0 : false
                                        })
                                    }
                                }
                            }

                            Row {
                                width: _nameWidth
                                spacing: ScreenTools.defaultFontPixelWidth / 2
                                ZVRLabel {
                                    text: _row.fact ? _row.fact.name : ""
                                    width: Math.min(implicitWidth, _nameWidth - _lockIcon.width)
                                    elide: Text.ElideRight
                                }
                                ZVRColoredImage {
                                    id: _lockIcon
                                    width: ScreenTools.defaultFontPixelHeight
                                    height: width
                                    visible: _row.fact ? _row.fact.readOnly : false
                                    source: "/qmlimages/LockClosed.svg"
                                    color: _palette.text
                                }
                            }

                            ZVRLabel {
                                width: _valueWidth
                                text: _root._valueText(_row.fact)
                                elide: Text.ElideRight
                                font.bold: _row._modified
                                color: _row._modified ? _palette.modifiedParamValue : _palette.text
                            }

                            ZVRLabel {
                                text: _row.fact ? _row.fact.shortDescription : ""
                            }
                        }

                        MouseArea {
                            anchors.fill: parent
                            anchors.leftMargin: _favoriteWidth
                            onClicked: _root.showEditor(_row.fact)
                        }
                    }
                }
            }
        }
    }

    Timer {
        id: _clearTimer
        interval: 100
        onTriggered: {
            _searchField.text = ""
            _controller.searchText = ""
        }
    }

    ZVRMenu {
        id: _toolsMenu

        ZVRMenuItem {
            text: qsTr("Refresh")
            onTriggered: _controller.refresh()
        }
        ZVRMenuItem {
            text: qsTr("Reset all to firmware's defaults")
            onTriggered: _root._confirm(qsTr("Reset All"),
                                        qsTr("Select Reset to reset all parameters to their defaults.\n\nNote that this will also completely reset everything, including UAVCAN nodes, all vehicle settings, setup and calibrations."),
                                        Dialog.Cancel | Dialog.Reset, function() { _controller.resetAllToDefaults() })
        }
        ZVRMenuItem {
            text: qsTr("Reset to vehicle's configuration defaults")
            visible: !(_root._vehicle && _root._vehicle.apmFirmware)
            height: visible ? implicitHeight : 0
            onTriggered: _root._confirm(qsTr("Reset All"),
                                        qsTr("Select Reset to reset all parameters to the vehicle's configuration defaults."),
                                        Dialog.Cancel | Dialog.Reset, function() { _controller.resetAllToVehicleConfiguration() })
        }
        ZVRMenuSeparator { }
        ZVRMenuItem {
            text: qsTr("Load from file for review...")
            onTriggered: _root._openFileDialog(false)
        }
        ZVRMenuItem {
            text: qsTr("Save to file...")
            onTriggered: _root._openFileDialog(true)
        }
        ZVRMenuSeparator { }
        ZVRMenuItem {
            text: qsTr("Clear all favorites")
            onTriggered: _controller.clearAllFavorites()
        }
        // Shown once the vehicle can clear its RC-to-parameter mappings.
        ZVRMenuSeparator {
            visible: _clearRcToParam.visible
            height: visible ? implicitHeight : 0
        }
        ZVRMenuItem {
            id: _clearRcToParam
            text: qsTr("Clear all RC to Param")
            visible: !!(_root._vehicle && _root._vehicle.px4Firmware)
            height: visible ? implicitHeight : 0
            onTriggered: _root._vehicle.clearAllParamMapRC()
        }
        ZVRMenuSeparator { }
        ZVRMenuItem {
            text: qsTr("Reboot Vehicle")
            enabled: !!_root._vehicle
            onTriggered: _root._confirm(qsTr("Reboot Vehicle"), qsTr("Select Ok to reboot vehicle."),
                                        Dialog.Cancel | Dialog.Ok, function() { _root._vehicle.rebootVehicle() })
        }
    }

    // Made on demand: the platform dialog is costly and only needed on a click.
    Component {
        id: _fileDialogComponent

        FileDialog {
            property bool saving: false
            readonly property string _extension: _root._appSettings ? _root._appSettings.parameterFileExtension : "params"

            title: saving ? qsTr("Save Parameters") : qsTr("Load Parameters")
            fileMode: saving ? FileDialog.SaveFile : FileDialog.OpenFile
            currentFolder: _root._appSettings ? "file://" + _root._appSettings.parameterSavePath : ""
            nameFilters: [qsTr("Parameter Files (*.%1)").arg(_extension), qsTr("Mission Planner Files (*.param)"),
                          qsTr("All Files (*)")]
            onAccepted: {
                var path = _root._localPath(selectedFile)
                close()
                if (saving) {
                    _controller.saveToFile(path)
                } else {
                    _root.loadForReview(path)
                }
                destroy()
            }
            onRejected: destroy()
        }
    }

    ZVRPopupDialogFactory {
        id: _diffDialogFactory
        dialogComponent: _diffDialogComponent
    }

    Component {
        id: _diffDialogComponent
        ParameterDiffDialog { }
    }

    ZVRPopupDialogFactory {
        id: _editorDialogFactory
        dialogComponent: _editorDialogComponent
    }

    Component {
        id: _editorDialogComponent
        ParameterEditorDialog { }
    }
}
