import QtQuick
import QtQuick.Layouts

import Zelvaro
import Zelvaro.Controls
import Zelvaro.FlightMap

// The fly view's widgets over the map: tool strip, map scale, telemetry bar, and the insets
// they take from the window so the map keeps the vehicle clear of them.
Item {
    id: _root

    property var parentToolInsets: null
    property var totalToolInsets: _totalToolInsets
    property var mapControl: null
    property var viewer3DCameraController: null
    property var guidedController: null
    property var planController: null
    readonly property alias terrainProgress: _topRightColumn.terrainProgress
    readonly property alias topRightPanel: _topRightPanel
    readonly property alias ekfVibeStatusLabels: _ekfVibe
    readonly property alias missionCompleteDialog: _missionComplete
    property bool mapIsFullWindow: true

    readonly property alias toolStrip: _toolStrip
    readonly property real _margin: ScreenTools.defaultFontPixelWidth * 0.75
    readonly property var _corePlugin: Zelvaro.corePlugin ?? null
    readonly property var _flyViewOptions: _corePlugin && _corePlugin.options ? _corePlugin.options.flyView : null
    readonly property bool _showMapScale: _flyViewOptions ? _flyViewOptions.showMapScale !== false : true
    readonly property var _appSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.appSettings : null
    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    readonly property bool _virtualJoystickSetting: _appSettingValue("virtualJoystick", false) === true
    // Manual control at 25 Hz would flood a high-latency link, so the sticks stay away there.
    readonly property bool _highLatency: !!_activeVehicle && _activeVehicle.usingHighLatencyLink === true
    property bool videoFullScreen: false
    readonly property real _pipBottomInset: parentToolInsets ? parentToolInsets.bottomEdgeLeftInset : 0
    readonly property alias virtualJoystickLoader: _virtualJoystickLoader

    function _appSettingValue(name, fallback) {
        return _appSettings && _appSettings[name] ? _appSettings[name].rawValue : fallback
    }

    signal displayPreFlightChecklist

    ZVRToolInsets {
        id: _totalToolInsets
        leftEdgeTopInset: _toolStrip.visible ? _toolStrip.x + _toolStrip.width : 0
        leftEdgeCenterInset: leftEdgeTopInset
        leftEdgeBottomInset: _virtualJoystickLoader.visible
                             ? _root.height - _virtualJoystickLoader.y + _virtualJoystickLoader.width / 18 - ScreenTools.defaultFontPixelHeight * 2
                             : (parentToolInsets ? parentToolInsets.leftEdgeBottomInset : 0)
        rightEdgeTopInset: _topRightPanel.visible ? _topRightPanel.width + _margin : _margin
        rightEdgeCenterInset: rightEdgeTopInset
        rightEdgeBottomInset: _bottomRight.width + _margin
        topEdgeLeftInset: _toolStrip.visible ? _toolStrip.y + _toolStrip.height : 0
        topEdgeCenterInset: _mapScale.visible ? _mapScale.y + _mapScale.height : 0
        topEdgeRightInset: _topRightPanel.visible ? _topRightPanel.height + _margin : _margin
        bottomEdgeLeftInset: _virtualJoystickLoader.visible ? _root.height - _virtualJoystickLoader.y
                                                            : (parentToolInsets ? parentToolInsets.bottomEdgeLeftInset : 0)
        bottomEdgeCenterInset: _bottomRight.height + _margin
        bottomEdgeRightInset: _virtualJoystickLoader.visible ? _root.height - _virtualJoystickLoader.y : _bottomRight.height + _margin
    }

    FlyViewToolStrip {
        id: _toolStrip
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.leftMargin: _root._margin
        anchors.topMargin: _root._margin
        z: Zelvaro.zOrderWidgets
        maxHeight: parent.height - (parentToolInsets ? parentToolInsets.bottomEdgeLeftInset : 0) - _root._margin * 2
        guidedController: _root.guidedController
        onDisplayPreFlightChecklist: _root.displayPreFlightChecklist()
    }

    MapScale {
        id: _mapScale
        objectName: "flyViewMapScale"
        anchors.left: _toolStrip.right
        anchors.top: parent.top
        anchors.margins: _root._margin
        mapControl: _root.mapControl
        autoHide: true
        visible: !ScreenTools.isTinyScreen && _root._showMapScale && _root.mapIsFullWindow && !!_root.mapControl
    }

    // The telemetry values of the active vehicle, bottom right.
    Rectangle {
        id: _bottomRight
        objectName: "flyViewBottomRightRow"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: _root._margin
        width: _telemetryBar.width > 0 ? _telemetryBar.width + ScreenTools.defaultFontPixelWidth * 2 : 0
        height: _telemetryBar.height > 0 ? _telemetryBar.height + ScreenTools.defaultFontPixelHeight : 0
        radius: ScreenTools.defaultFontPixelHeight / 2
        color: Qt.rgba(Zelvaro.globalPalette.window.r, Zelvaro.globalPalette.window.g, Zelvaro.globalPalette.window.b, 0.8)
        border.color: Zelvaro.globalPalette.groupBorder
        visible: width > 0

        HorizontalFactValueGrid {
            id: _telemetryBar
            objectName: "flyView_telemetryBar"
            anchors.centerIn: parent
            settingsGroup: telemetryBarSettingsGroup
            specificVehicleForCard: null
        }
    }

    Loader {
        id: _virtualJoystickLoader
        objectName: "virtualJoystickLoader"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: _toolStrip.y + _toolStrip.height < y ? _toolStrip.width / 2 : _toolStrip.x + _toolStrip.width * 1.05
        anchors.rightMargin: anchors.leftMargin
        // Above the picture-in-picture window while it shows (the root's bottom-left inset).
        anchors.bottomMargin: Math.min(_root.height / 2, _root._pipBottomInset > 0
                                       ? _root._pipBottomInset + ScreenTools.defaultFontPixelHeight * 2
                                       : _bottomRight.height + ScreenTools.defaultFontPixelHeight * 1.5)
        height: Math.min(_root.height / 4, ScreenTools.defaultFontPixelWidth * 16)
        z: Zelvaro.zOrderTopMost + 1
        active: _root._virtualJoystickSetting && !_root._highLatency
        visible: active && status === Loader.Ready && !_root.videoFullScreen
        source: "qrc:/qml/Zelvaro/FlyView/VirtualJoystick.qml"

        onLoaded: {
            item.calibration = Qt.binding(() => _virtualJoystickLoader.visible)
            item.uiTotalWidth = Qt.binding(() => _root.width)
            item.uiRealX = Qt.binding(() => _virtualJoystickLoader.x)
            item.autoCenterThrottle = Qt.binding(() => _root._appSettingValue("virtualJoystickAutoCenterThrottle", true) === true)
            item.leftHandedMode = Qt.binding(() => _root._appSettingValue("virtualJoystickLeftHandedMode", false) === true)
        }
    }

    Binding {
        target: _root.mapControl
        property: "pinchZoomDisabledByVirtualJoysticks"
        value: _virtualJoystickLoader.visible && !!_virtualJoystickLoader.item && _virtualJoystickLoader.item.stickActive
        when: !!_root.mapControl
    }

    // Several vehicles: their panel top right; one vehicle: terrain loading and the camera there.
    FlyViewTopRightPanel {
        id: _topRightPanel
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: _root._margin
        z: Zelvaro.zOrderWidgets
        maximumHeight: parent.height - _bottomRight.height - ScreenTools.defaultFontPixelWidth * 2
        videoFullScreen: _root.videoFullScreen
        guidedController: _root.guidedController
    }

    FlyViewTopRightColumnLayout {
        id: _topRightColumn
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: _root._margin
        z: Zelvaro.zOrderWidgets
        layerWidth: _root.width
        visible: !_topRightPanel.visible
    }

    EkfVibeStatusLabels {
        id: _ekfVibe
        anchors.right: parent.right
        anchors.bottom: _bottomRight.top
        anchors.margins: _root._margin
        z: Zelvaro.zOrderWidgets
    }

    VehicleWarnings {
        anchors.centerIn: parent
        z: Zelvaro.zOrderTopMost
    }

    FlyViewMissionCompleteDialog {
        id: _missionComplete
        planController: _root.planController
        missionController: _root.planController ? _root.planController.missionController : null
        geoFenceController: _root.planController ? _root.planController.geoFenceController : null
        rallyPointController: _root.planController ? _root.planController.rallyPointController : null
        guidedController: _root.guidedController
    }
}
