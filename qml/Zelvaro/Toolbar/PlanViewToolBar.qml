import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.PlanView

// The plan view's toolbar with the mission transfer progress.
Rectangle {
    id: _root
    objectName: "planViewToolBar"
    height: ScreenTools.toolbarHeight
    color: Zelvaro.globalPalette.toolbarBackground

    property var planMasterController
    property bool showRallyPointsHelp: false
    property var mainWindow

    signal toolbarButtonClicked()
    signal planFileLoaded()

    readonly property var _missionController: planMasterController ? (planMasterController.missionController ?? null) : null
    readonly property real _progressPct: _missionController ? Number(_missionController.progressPct ?? 0) : 0
    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? (Zelvaro.multiVehicleManager.activeVehicle ?? null) : null
    readonly property bool _lightTheme: Zelvaro.globalPalette.globalTheme === ZVRPalette.Light
    property bool _userHide: false
    readonly property bool largeBarVisible: _progressBar.visible && !_userHide && _lightTheme

    on_ActiveVehicleChanged: _userHide = false

    Connections {
        target: _root._missionController
        ignoreUnknownSignals: true
        function onProgressPctChanged() {
            const pct = _root._progressPct
            if (pct === 1) {
                if (_root.visible) {
                    _hideTimer.restart()
                } else {
                    _progressBar.visible = false
                }
            } else if (pct > 0) {
                _progressBar.visible = true
            }
        }
    }

    Timer {
        id: _hideTimer
        interval: 3000
        onTriggered: _progressBar.visible = false
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: "black"
        visible: _root._lightTheme
    }

    RowLayout {
        anchors.fill: parent
        spacing: ScreenTools.defaultFontPixelWidth

        ZVRToolBarButton {
            objectName: "toolbar_zvrLogo"
            Layout.fillHeight: true
            logo: true
            icon.source: "/res/ZVRLogoFull.svg"
            onClicked: if (_root.mainWindow) _root.mainWindow.showToolSelectDialog()
        }

        ZVRFlickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: _planIndicators.width
            flickableDirection: Flickable.HorizontalFlick

            PlanToolBarIndicators {
                id: _planIndicators
                height: parent.height
                planMasterController: _root.planMasterController
                showRallyPointsHelp: _root.showRallyPointsHelp
                onToolbarButtonClicked: _root.toolbarButtonClicked()
                onPlanFileLoaded: _root.planFileLoaded()
            }
        }
    }

    Rectangle {
        id: _progressBar
        objectName: "planViewToolBar_progress"
        anchors.bottom: parent.bottom
        height: 4
        width: _root._progressPct * parent.width
        color: Zelvaro.globalPalette.colorGreen
        visible: false
        onVisibleChanged: if (visible) _root._userHide = false
    }

    Rectangle {
        objectName: "planViewToolBar_largeProgress"
        anchors.fill: parent
        color: Zelvaro.globalPalette.window
        visible: _root.largeBarVisible

        Rectangle {
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: _root._progressPct * parent.width
            color: Zelvaro.globalPalette.colorGreen
        }
        ZVRLabel {
            anchors.centerIn: parent
            text: _root._progressPct === 1 ? qsTr("Done") : qsTr("Syncing Mission")
            font.pointSize: ScreenTools.largeFontPointSize
        }
        ZVRLabel {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: ScreenTools.defaultFontPixelWidth / 2
            text: qsTr("Click anywhere to hide")
        }
        MouseArea {
            anchors.fill: parent
            onClicked: _root._userHide = true
        }
    }
}
