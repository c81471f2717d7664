import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// The configuration summary: one tile per setup page that has a summary, in page order.
ZVRFlickable {
    id: _root
    clip: true
    contentHeight: _column.height
    contentWidth: width

    // Set by the configuration view's loader; the summary belongs to no page.
    property var vehicleComponent: null

    ZVRPalette { id: _palette }

    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    readonly property var _plugin: _activeVehicle ? _activeVehicle.autopilotPlugin : null
    readonly property real _minSummaryWidth: ScreenTools.defaultFontPixelWidth * (ScreenTools.isTinyScreen ? 28 : 36)
    readonly property int _tilesPerRow: Math.floor(width / (_minSummaryWidth + ScreenTools.defaultFontPixelWidth))
    readonly property real _tileGap: _tilesPerRow > 1 ? ScreenTools.defaultFontPixelWidth * 2 : 0

    // The first letter of every word upper case, in any alphabet (a letter is what has two
    // cases); an apostrophe stays inside its word, as Ukrainian writes it.
    function _capitalized(name) {
        var result = ""
        var wordStart = true
        for (const character of name) {
            const letter = character.toLowerCase() !== character.toUpperCase()
            result += wordStart && letter ? character.toUpperCase() : character
            wordStart = !(letter || (character >= "0" && character <= "9") || "_'\u2019\u02bc".indexOf(character) >= 0)
        }
        return result
    }

    function _configView() {
        // The loader of the configuration view that shows this summary.
        var item = parent
        while (item && typeof item.showVehicleComponentPanel !== "function") {
            item = item.parent
        }
        return item
    }

    Column {
        id: _column
        width: _root.width
        spacing: ScreenTools.defaultFontPixelHeight

        ZVRLabel {
            objectName: "summaryHeader"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.bold: true
            color: _root._plugin && !_root._plugin.setupComplete ? _palette.warningText : _palette.text
            text: _root._plugin && _root._plugin.setupComplete
                  ? qsTr("Your vehicle configuration summary appears below. Select components on the left to review or fine-tune settings.")
                  : qsTr("WARNING: Configuration tasks remain before this vehicle is ready to fly. Open the red-marked components on the left to finish setup.")
        }

        // The tiles show settings' values from the vehicle's metadata, which comes in English
        // only: said once, where the interface is in another language.
        ZVRLabel {
            readonly property string _english: "Values of the vehicle's settings are shown as its metadata gives them."
            objectName: "summaryMetadataLanguageNote"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pointSize: ScreenTools.smallFontPointSize
            text: qsTr("Values of the vehicle's settings are shown as its metadata gives them.")
            visible: text !== _english
        }

        Flow {
            width: parent.width
            spacing: _root._tileGap

            Repeater {
                model: _root._plugin ? _root._plugin.vehicleComponents : []

                Rectangle {
                    id: _tile
                    required property var modelData
                    readonly property var _component: modelData
                    readonly property bool _hasSetupPage: _component.setupSource.toString() !== ""

                    objectName: "summaryTile_" + _component.name
                    visible: _component.summaryQmlSource.toString() !== ""
                    width: visible ? Math.max(_titleRow.implicitWidth, _summaryLoader.width) + ScreenTools.defaultFontPixelHeight : 0
                    height: visible ? _tileColumn.height + ScreenTools.defaultFontPixelHeight / 2 : 0
                    color: "transparent"
                    border.color: Qt.rgba(_palette.text.r, _palette.text.g, _palette.text.b, 0.1)

                    Column {
                        id: _tileColumn
                        x: ScreenTools.defaultFontPixelHeight / 2
                        y: ScreenTools.defaultFontPixelHeight / 4
                        spacing: ScreenTools.defaultFontPixelHeight / 4

                        RowLayout {
                            id: _titleRow
                            width: Math.max(implicitWidth, _summaryLoader.width)

                            ZVRButton {
                                objectName: "summaryTileTitle_" + _tile._component.name
                                Layout.fillWidth: true
                                text: _root._capitalized(_tile._component.name)
                                enabled: _tile._hasSetupPage
                                onClicked: {
                                    var view = _root._configView()
                                    if (view) {
                                        view.showVehicleComponentPanel(_tile._component)
                                    }
                                }
                            }

                            Rectangle {
                                objectName: "summaryTileIndicator_" + _tile._component.name
                                Layout.preferredWidth: ScreenTools.defaultFontPixelHeight * 0.75
                                Layout.preferredHeight: Layout.preferredWidth
                                radius: width / 2
                                color: _tile._component.setupComplete ? "#00d932" : "red"
                                visible: _tile._component.requiresSetup && _tile._hasSetupPage
                            }
                        }

                        Loader {
                            id: _summaryLoader
                            width: Math.max(_root._minSummaryWidth, item ? item.implicitWidth : 0)
                            property var vehicleComponent: _tile._component
                            Component.onCompleted: {
                                if (_tile.visible) {
                                    setSource(_tile._component.summaryQmlSource, { "vehicleComponent": _tile._component })
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
