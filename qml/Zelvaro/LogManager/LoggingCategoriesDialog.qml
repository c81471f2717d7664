import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls
import Zelvaro.Logging

// Search, browse and switch the logging categories; every switch ends in the registry.
ZVRPopupDialog {
    id: _root
    title: qsTr("Logging Categories")
    buttons: Dialog.Close

    readonly property real _fontWidth: ScreenTools.defaultFontPixelWidth
    readonly property real _fontHeight: ScreenTools.defaultFontPixelHeight
    readonly property bool _searching: _searchField.text !== ""
    property real _treeWidth: 0
    property real _listWidth: 0

    // The key that turns an active entry off: "ADSB.*" stands for the subtree "ADSB.".
    function _keyForEntry(entry) {
        return entry.endsWith(".*") ? entry.slice(0, -1) : entry
    }

    // Measures the switch alone for the width calculations.
    ZVRCheckBoxSlider {
        id: _switchMeasure
        visible: false
    }

    Timer {
        id: _filterTimer
        interval: 200
        repeat: false
        onTriggered: ZVRLoggingCategoryManager.setFilterText(_searchField.text)
    }

    ColumnLayout {
        spacing: _root._fontHeight / 2

        SettingsGroupLayout {
            Layout.fillWidth: true
            heading: qsTr("Search")

            RowLayout {
                Layout.fillWidth: true
                spacing: _root._fontWidth

                ZVRTextField {
                    id: _searchField
                    objectName: "loggingSearchField"
                    Layout.fillWidth: true
                    Layout.minimumWidth: _root._fontWidth * 30
                    placeholderText: qsTr("Filter categories…")
                    onTextChanged: _filterTimer.restart()
                }

                ZVRButton {
                    text: qsTr("Clear")
                    onClicked: _searchField.text = ""
                }
            }
        }

        SettingsGroupLayout {
            Layout.fillWidth: true
            heading: qsTr("Active Categories")
            showDividers: false

            Repeater {
                model: ZVRLoggingCategoryManager.enabledCategories

                ZVRCheckBoxSlider {
                    objectName: "activeCategory_" + modelData
                    text: modelData
                    checked: true
                    onClicked: {
                        if (!checked) {
                            ZVRLoggingCategoryManager.setCategoryEnabled(_root._keyForEntry(modelData), false)
                        }
                    }
                }
            }

            ZVRButton {
                text: qsTr("Reset All")
                onClicked: ZVRLoggingCategoryManager.disableAllCategories()
            }
        }

        SettingsGroupLayout {
            Layout.fillWidth: true
            heading: qsTr("Categories")
            visible: !_root._searching

            TreeView {
                id: _treeView
                objectName: "loggingCategoryTree"
                Layout.preferredWidth: Math.max(_root._treeWidth, _root._fontWidth * 30)
                Layout.preferredHeight: contentHeight > 0 ? Math.min(contentHeight, _root._fontHeight * 40) : _root._fontHeight * 30
                clip: true
                rowSpacing: _root._fontHeight / 4
                model: ZVRLoggingCategoryManager.treeModel
                columnWidthProvider: function() { return Math.max(_root._treeWidth, _treeView.width) }

                delegate: Item {
                    id: _row
                    implicitWidth: _rowLayout.implicitWidth
                    implicitHeight: _rowLayout.implicitHeight

                    required property TreeView treeView
                    required property bool isTreeNode
                    required property bool expanded
                    required property bool hasChildren
                    required property int depth
                    required property int row
                    required property string shortName
                    required property string fullName
                    required property bool categoryEnabled

                    readonly property real _spacing: _root._fontWidth / 2
                    readonly property real _indent: depth * _root._fontWidth

                    // A name of wide letters is wider than its count of characters: the row
                    // as laid out counts too, so no switch is cut off at the view's edge.
                    function _noteWidth() {
                        const width = Math.max(_indent + (hasChildren ? _arrow.width : 0) + _switchMeasure.width
                                               + shortName.length * _root._fontWidth
                                               + (depth > 0 ? _spacing : 0) + (hasChildren ? _spacing : 0),
                                               _rowLayout.implicitWidth)
                        if (width > _root._treeWidth) {
                            _root._treeWidth = width
                        }
                    }

                    Component.onCompleted: _noteWidth()

                    RowLayout {
                        id: _rowLayout
                        spacing: _row._spacing
                        onImplicitWidthChanged: _row._noteWidth()

                        Item {
                            Layout.preferredWidth: _row._indent
                            visible: _row.depth > 0
                        }

                        ZVRColoredImage {
                            id: _arrow
                            Layout.preferredWidth: _root._fontHeight / 2
                            Layout.preferredHeight: _root._fontHeight / 2
                            visible: _row.hasChildren
                            source: "/qmlimages/arrow-down.png"
                            color: _palette.text
                            rotation: _row.expanded ? 0 : -90

                            MouseArea {
                                anchors.fill: parent
                                onClicked: _row.treeView.toggleExpanded(_row.row)
                            }
                        }

                        ZVRCheckBoxSlider {
                            objectName: "treeCategory_" + _row.fullName
                            text: _row.shortName
                            checked: _row.categoryEnabled
                            onClicked: {
                                ZVRLoggingCategoryManager.setCategoryEnabled(_row.fullName, checked)
                                // A category its subtree entry keeps enabled stays on: the click
                                // must not leave the switch off over it.
                                checked = Qt.binding(() => _row.categoryEnabled)
                            }
                        }
                    }
                }
            }
        }

        SettingsGroupLayout {
            Layout.fillWidth: true
            heading: qsTr("Search Results")
            visible: _root._searching

            ZVRListView {
                id: _resultsView
                objectName: "loggingSearchResults"
                Layout.preferredWidth: Math.max(_root._listWidth, _root._fontWidth * 30)
                Layout.preferredHeight: Math.min(contentHeight, _root._fontHeight * 40)
                visible: count > 0
                clip: true
                spacing: _root._fontHeight / 4
                model: ZVRLoggingCategoryManager.filteredFlatModel

                delegate: Item {
                    id: _result
                    required property string fullName
                    required property bool categoryEnabled
                    width: _resultSwitch.implicitWidth
                    height: _resultSwitch.implicitHeight

                    function _noteWidth() {
                        const width = Math.max(_switchMeasure.width + fullName.length * _root._fontWidth,
                                               _resultSwitch.implicitWidth)
                        if (width > _root._listWidth) {
                            _root._listWidth = width
                        }
                    }

                    Component.onCompleted: _noteWidth()

                    ZVRCheckBoxSlider {
                        id: _resultSwitch
                        onImplicitWidthChanged: _result._noteWidth()
                        objectName: "resultCategory_" + _result.fullName
                        text: _result.fullName
                        checked: _result.categoryEnabled
                        onClicked: {
                            ZVRLoggingCategoryManager.setCategoryEnabled(_result.fullName, checked)
                            checked = Qt.binding(() => _result.categoryEnabled)
                        }
                    }
                }
            }

            ZVRLabel {
                visible: _resultsView.count === 0
                text: qsTr("No matching categories")
                color: _palette.colorGrey
            }
        }
    }

    ZVRPalette { id: _palette; colorGroupEnabled: true }
}
