import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FlyView

import "ToolbarLogic.js" as Logic

// The fly view's toolbar: status and mode on the left, the guided-action confirmation in
// the centre, the indicators on the right.
Item {
    id: _root
    objectName: "flyViewToolBar"
    height: ScreenTools.toolbarHeight

    required property var guidedValueSlider
    property var mainWindow
    property var guidedController

    property var _activeVehicle: Zelvaro.multiVehicleManager ? (Zelvaro.multiVehicleManager.activeVehicle ?? null) : null
    property bool _communicationLost: !!_activeVehicle && !!_activeVehicle.vehicleLinkManager
                                      && _activeVehicle.vehicleLinkManager.communicationLost === true
    property color _mainStatusBGColor: Zelvaro.globalPalette.brandingPurple
    property var _guidedController: guidedController
    property bool _vendorCoBranded: !!_activeVehicle && Logic.vendorCoBranded(_activeVehicle.middlewareSwVersion ?? 0)
    readonly property color _windowTransparent: Qt.rgba(Zelvaro.globalPalette.window.r, Zelvaro.globalPalette.window.g,
                                                         Zelvaro.globalPalette.window.b, 0.75)

    function dropMainStatusIndicatorTool() {
        _mainStatusIndicator.dropMainStatusIndicator()
    }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        flickableDirection: Flickable.HorizontalFlick
        clip: true

        RowLayout {
            anchors.fill: parent
            spacing: 0

            // Left panel: the status gradient behind the logo and status.
            Item {
                Layout.fillHeight: true
                Layout.preferredWidth: _leftRow.implicitWidth + ScreenTools.defaultFontPixelWidth * 2

                Rectangle {
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    width: _logoAndStatus.width + ScreenTools.defaultFontPixelWidth
                    opacity: _root._windowTransparent.a
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: _root._mainStatusBGColor }
                        GradientStop { position: 1; color: Zelvaro.globalPalette.window }
                    }
                }
                Rectangle {
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    anchors.right: parent.right
                    x: _logoAndStatus.width + ScreenTools.defaultFontPixelWidth
                    width: parent.width - x
                    color: _root._windowTransparent
                }

                RowLayout {
                    id: _leftRow
                    anchors.fill: parent
                    anchors.leftMargin: ScreenTools.defaultFontPixelWidth / 2
                    spacing: ScreenTools.defaultFontPixelWidth * 2

                    RowLayout {
                        id: _logoAndStatus
                        Layout.fillHeight: true
                        spacing: ScreenTools.defaultFontPixelWidth

                        ZVRToolBarButton {
                            objectName: "toolbar_zvrLogo"
                            Layout.fillHeight: true
                            logo: true
                            icon.source: "/res/ZVRLogoFull.svg"
                            onClicked: if (_root.mainWindow) _root.mainWindow.showToolSelectDialog()
                        }

                        RowLayout {
                            objectName: "toolbar_vendorCoBrand"
                            Layout.fillHeight: true
                            visible: _root._vendorCoBranded
                            spacing: ScreenTools.defaultFontPixelWidth

                            Item {
                                readonly property real _size: ScreenTools.defaultFontPixelHeight * 0.9
                                Layout.preferredWidth: _size
                                Layout.preferredHeight: _size
                                Repeater {
                                    model: [45, -45]
                                    Rectangle {
                                        required property real modelData
                                        anchors.centerIn: parent
                                        width: parent._size * 0.8
                                        height: Math.max(2, parent._size * 0.2)
                                        radius: height / 2
                                        rotation: modelData
                                        color: Zelvaro.globalPalette.text
                                    }
                                }
                            }
                            Image {
                                source: "/res/TarskCoatOfArms.png"
                                sourceSize.height: ScreenTools.defaultFontPixelHeight * 2
                                fillMode: Image.PreserveAspectFit
                                mipmap: true
                            }
                        }

                        MainStatusIndicator {
                            id: _mainStatusIndicator
                            objectName: "toolbar_mainStatusIndicator"
                            Layout.fillHeight: true
                            toolbar: _root
                        }
                    }

                    ZVRButton {
                        objectName: "toolbar_disconnect"
                        text: qsTr("Disconnect")
                        visible: !!_root._activeVehicle && _root._communicationLost
                        onClicked: _root._activeVehicle.closeVehicle()
                    }

                    FlightModeIndicator {
                        objectName: "toolbar_flightModeIndicator"
                        Layout.fillHeight: true
                        visible: !!_root._activeVehicle
                        mainWindow: _root.mainWindow
                    }
                }
            }

            // Centre panel: the guided action confirmation.
            Rectangle {
                Layout.fillHeight: true
                Layout.fillWidth: true
                Layout.minimumWidth: _confirm.visible ? _confirm.implicitWidth + ScreenTools.defaultFontPixelWidth * 2 : 0
                color: _root._windowTransparent

                GuidedActionConfirm {
                    id: _confirm
                    anchors.centerIn: parent
                    guidedController: _root._guidedController
                    guidedValueSlider: _root.guidedValueSlider
                    messageDisplay: _messageDisplay
                }
            }

            // Right panel: the indicators.
            Rectangle {
                Layout.fillHeight: true
                Layout.preferredWidth: _indicators.implicitWidth
                color: _root._windowTransparent

                FlyViewToolBarIndicators {
                    id: _indicators
                    anchors.fill: parent
                    mainWindow: _root.mainWindow
                }
            }
        }
    }

    // The guided action's message, under the confirmation bar; outside the flickable so it does not scroll.
    Rectangle {
        id: _messageDisplay
        objectName: "guidedActionMessageDisplay"
        anchors.top: parent.bottom
        x: _confirm.mapToItem(_root, _confirm.width / 2, 0).x - width / 2
        width: _messageLabel.width + ScreenTools.defaultFontPixelWidth * 2
        height: _messageLabel.height + ScreenTools.defaultFontPixelHeight
        radius: ScreenTools.defaultFontPixelHeight / 2
        color: _root._windowTransparent
        visible: _confirm.visible

        property alias messageFadeTimer: messageFadeTimer
        property alias messageOpacityAnimation: messageOpacityAnimation

        ZVRLabel {
            id: _messageLabel
            anchors.centerIn: parent
            width: ScreenTools.defaultFontPixelWidth * 30
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            text: _confirm.message
        }

        Timer {
            id: messageFadeTimer
            interval: 4000
            onTriggered: messageOpacityAnimation.start()
        }

        NumberAnimation {
            id: messageOpacityAnimation
            target: _messageDisplay
            property: "opacity"
            from: 1
            to: 0
            duration: 500
        }
    }

    ParameterDownloadProgress { }
}
