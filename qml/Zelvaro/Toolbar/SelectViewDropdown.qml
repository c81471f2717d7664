import QtQuick
import QtQuick.Layouts

import Zelvaro
import Zelvaro.Controls

// The view selection that the logo opens.
ToolIndicatorPage {
    id: _root

    property var mainWindow

    readonly property bool _showAdvancedUI: !!Zelvaro.corePlugin && Zelvaro.corePlugin.showAdvancedUI === true
    readonly property bool _combineSettingsAndSetup: !!Zelvaro.corePlugin && !!Zelvaro.corePlugin.options
                                                     && Zelvaro.corePlugin.options.combineSettingsAndSetup === true

    function _switchTo(action) {
        if (!mainWindow || !mainWindow.allowViewSwitch()) {
            return
        }
        mainWindow.closeIndicatorDrawer()
        action()
    }

    contentComponent: Component {
        GridLayout {
            columns: 2
            columnSpacing: ScreenTools.defaultFontPixelWidth
            rowSpacing: ScreenTools.defaultFontPixelHeight / 2

            component ViewButton: ZVRColumnButton {
                Layout.fillWidth: true
                Layout.preferredHeight: ScreenTools.defaultFontPixelHeight * 3
            }

            ViewButton {
                objectName: "toolbar_viewFly"
                text: qsTr("Fly")
                iconSource: "/res/FlyingPaperPlane.svg"
                onClicked: _root._switchTo(() => _root.mainWindow.showFlyView())
            }
            ViewButton {
                objectName: "toolbar_viewPlan"
                text: qsTr("Plan")
                iconSource: "/qmlimages/Plan.svg"
                onClicked: _root._switchTo(() => _root.mainWindow.showPlanView())
            }
            ViewButton {
                objectName: "toolbar_viewAnalyze"
                text: qsTr("Analyze")
                iconSource: "/qmlimages/Analyze.svg"
                visible: _root._showAdvancedUI
                onClicked: _root._switchTo(() => _root.mainWindow.showAnalyzeTool())
            }
            ViewButton {
                objectName: "toolbar_viewConfigure"
                text: qsTr("Configure")
                iconSource: "/res/GearWithPaperPlane.svg"
                onClicked: _root._switchTo(() => _root.mainWindow.showVehicleConfig())
            }
            ViewButton {
                objectName: "toolbar_viewSettings"
                text: qsTr("Settings")
                iconSource: "/res/ZVRLogoWhite.svg"
                visible: !_root._combineSettingsAndSetup
                onClicked: _root._switchTo(() => _root.mainWindow.showSettingsTool())
            }
            ViewButton {
                objectName: "toolbar_viewClose"
                text: qsTr("Close")
                iconSource: "/res/OpenDoor.svg"
                // Closing the window runs its checks for unsaved work and live connections.
                onClicked: _root._switchTo(() => _root.mainWindow.close())
            }

            ColumnLayout {
                Layout.columnSpan: 2
                Layout.fillWidth: true
                spacing: 0

                ZVRLabel {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("%1 Version").arg(Zelvaro.appName ?? "")
                    font.pointSize: ScreenTools.smallFontPointSize
                }
                ZVRLabel {
                    Layout.alignment: Qt.AlignHCenter
                    text: Zelvaro.zvrVersion ?? ""
                    font.pointSize: ScreenTools.smallFontPointSize
                }
                ZVRLabel {
                    id: _dateLabel
                    Layout.alignment: Qt.AlignHCenter
                    visible: Zelvaro.zvrDailyBuild === true
                    text: Zelvaro.zvrAppDate ?? ""
                    font.pointSize: ScreenTools.smallFontPointSize

                    // Reaches up over the version lines; only daily builds have it.
                    MouseArea {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        height: parent.height * 3
                        onClicked: (mouse) => {
                            const core = Zelvaro.corePlugin
                            if (!core || !_root.mainWindow) {
                                return
                            }
                            if (mouse.modifiers & Qt.ControlModifier) {
                                core.showTouchAreas = !core.showTouchAreas
                                _root.mainWindow._showTouchAreasMessage()
                            } else if ((mouse.modifiers & Qt.ShiftModifier) || ScreenTools.isMobile) {
                                _root.mainWindow.closeIndicatorDrawer()
                                if (core.showAdvancedUI) {
                                    _root.mainWindow._showAdvancedModeOffMessage()
                                } else {
                                    _root.mainWindow._showAdvancedModeOnMessage()
                                }
                            }
                        }
                        onPressAndHold: {
                            if (Zelvaro.corePlugin) {
                                Zelvaro.corePlugin.showTouchAreas = !Zelvaro.corePlugin.showTouchAreas
                            }
                        }
                    }
                }
            }
        }
    }
}
