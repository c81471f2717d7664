import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.AnalyzeView

// The vehicle's vibration levels as bars with their bad and mid marks, and the clipping counts.
AnalyzePage {
    id: _vibrationPage
    pageDescription: qsTr("Analyze vibration associated with your vehicle.")
    pageComponent: _pageComponent
    allowPopout: true

    readonly property real barMax: 90
    readonly property real midMark: 30
    readonly property real badMark: 60

    readonly property var _vehicleManager: Zelvaro.multiVehicleManager
    readonly property var _vehicle: _vehicleManager ? (_vehicleManager.activeVehicle ? _vehicleManager.activeVehicle
                                                                                       : (_vehicleManager.offlineEditingVehicle ?? null)) : null
    readonly property var _vibration: _vehicle ? _vehicle.vibration : null
    readonly property bool _available: !!_vibration && !isNaN(_vibration.xAxis.rawValue)

    // A level or count as shown: a whole number, or words while the vehicle has sent none.
    function valueText(fact) {
        const value = fact ? fact.rawValue : undefined
        return typeof value === "number" && isFinite(value) ? String(Math.round(value)) : qsTr("not available")
    }

    // The filled share of a bar for a level: 0 to 1.
    function barFraction(value) {
        if (isNaN(value) || value <= 0) {
            return 0
        }
        return Math.min(barMax, value) / barMax
    }

    ZVRPalette { id: _palette; colorGroupEnabled: true }

    Component {
        id: _pageComponent

        Item {
            width: _vibrationPage.availableWidth
            height: _vibrationPage.availableHeight

            // Above the bars rather than across them, where their lines would run through it.
            ZVRLabel {
                id: _notAvailable
                objectName: "vibrationNotAvailable"
                text: qsTr("Not Available")
                visible: !_vibrationPage._available
            }

            RowLayout {
                id: _content
                anchors.top: _notAvailable.visible ? _notAvailable.bottom : parent.top
                anchors.topMargin: _notAvailable.visible ? ScreenTools.defaultFontPixelHeight / 2 : 0
                spacing: ScreenTools.defaultFontPixelWidth * 2

                Repeater {
                    model: [
                        { axis: "X", fact: _vibrationPage._vibration ? _vibrationPage._vibration.xAxis : null },
                        { axis: "Y", fact: _vibrationPage._vibration ? _vibrationPage._vibration.yAxis : null },
                        { axis: "Z", fact: _vibrationPage._vibration ? _vibrationPage._vibration.zAxis : null }
                    ]

                    ColumnLayout {
                        Layout.alignment: Qt.AlignTop
                        readonly property real value: modelData.fact ? modelData.fact.rawValue : NaN

                        Rectangle {
                            objectName: "vibrationBar" + modelData.axis
                            Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 7
                            Layout.preferredHeight: ScreenTools.defaultFontPixelHeight * 10
                            Layout.alignment: Qt.AlignHCenter
                            color: "transparent"
                            border.width: 1
                            border.color: _palette.text

                            readonly property real fillFraction: _vibrationPage.barFraction(parent.value)

                            Rectangle {
                                objectName: "vibrationFill" + modelData.axis
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.bottom: parent.bottom
                                height: parent.height * parent.fillFraction
                                color: _palette.text
                            }
                            Rectangle {
                                y: parent.height * (1 - _vibrationPage.badMark / _vibrationPage.barMax)
                                width: parent.width
                                height: 1
                                color: "red"
                            }
                            Rectangle {
                                y: parent.height * (1 - _vibrationPage.midMark / _vibrationPage.barMax)
                                width: parent.width
                                height: 1
                                color: "red"
                            }
                        }

                        ZVRLabel {
                            objectName: "vibrationLabel" + modelData.axis
                            Layout.alignment: Qt.AlignHCenter
                            textFormat: Text.PlainText
                            text: modelData.axis + " (" + _vibrationPage.valueText(modelData.fact) + ")"
                        }
                    }
                }

                ColumnLayout {
                    Layout.alignment: Qt.AlignTop
                    ZVRLabel { text: qsTr("Clip count") }
                    ZVRLabel {
                        objectName: "vibrationClip1"
                        text: qsTr("Accel 1: %1").arg(_vibrationPage.valueText(_vibrationPage._vibration ? _vibrationPage._vibration.clipCount1 : null))
                    }
                    ZVRLabel {
                        objectName: "vibrationClip2"
                        text: qsTr("Accel 2: %1").arg(_vibrationPage.valueText(_vibrationPage._vibration ? _vibrationPage._vibration.clipCount2 : null))
                    }
                    ZVRLabel {
                        objectName: "vibrationClip3"
                        text: qsTr("Accel 3: %1").arg(_vibrationPage.valueText(_vibrationPage._vibration ? _vibrationPage._vibration.clipCount3 : null))
                    }
                }
            }

            Rectangle {
                anchors.fill: _content
                color: _palette.window
                opacity: 0.75
                visible: !_vibrationPage._available
            }
        }
    }
}
