import QtQuick
import QtQuick.Layouts

import Zelvaro
import Zelvaro.Controls
import Zelvaro.FlightMap
import Zelvaro.Viewer3D

import "PreFlightCheckListMath.js" as PreFlightCheckListMath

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
    readonly property alias telemetryValuesBar: _telemetryBar
    readonly property alias instrumentPanel: _instrumentPanel
    // Made on the first request, or at once while the checklist is enforced so it can open itself.
    property var preFlightChecklistPopup: null
    property bool mapIsFullWindow: true
    // Engines that do not register the 3D viewer (tests, editions without it) leave it null.
    property var viewer3DManager: typeof ZVRViewer3DManager !== "undefined" ? ZVRViewer3DManager : null
    readonly property bool _viewer3DShowing: !!viewer3DManager && viewer3DManager.displayMode === 1

    readonly property alias toolStrip: _toolStrip
    readonly property real _margin: ScreenTools.defaultFontPixelWidth * 0.75
    readonly property var _corePlugin: Zelvaro.corePlugin ?? null
    readonly property var _flyViewOptions: _corePlugin && _corePlugin.options ? _corePlugin.options.flyView : null
    readonly property bool _showMapScale: _flyViewOptions ? _flyViewOptions.showMapScale !== false : true
    readonly property bool _showInstrumentPanel: _flyViewOptions ? _flyViewOptions.showInstrumentPanel !== false : true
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

    readonly property bool _checklistEnforced: PreFlightCheckListMath.checklistEnforced(_appSettingValue("useChecklist", false),
                                                                                        _appSettingValue("enforceChecklist", false),
                                                                                        _corePlugin && _corePlugin.options ? _corePlugin.options.preFlightChecklistUrl : "")

    function _createPreFlightChecklistPopup() {
        if (!preFlightChecklistPopup) {
            preFlightChecklistPopup = _preFlightChecklistPopupComponent.createObject(_root)
        }
        return preFlightChecklistPopup
    }

    function showPreFlightChecklist() {
        const popup = _createPreFlightChecklistPopup()
        if (popup) {
            popup.open()
        }
    }

    on_ChecklistEnforcedChanged: if (_checklistEnforced) _createPreFlightChecklistPopup()
    Component.onCompleted: if (_checklistEnforced) _createPreFlightChecklistPopup()

    Component {
        id: _preFlightChecklistPopupComponent
        FlyViewPreFlightChecklistPopup { }
    }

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
        topEdgeCenterInset: _mapScale.visible ? _mapScale.y + _mapScale.height
                                               : (_viewer3DScaleBar.visible ? _viewer3DScaleBar.y + _viewer3DScaleBar.height : 0)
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
        onDisplayPreFlightChecklist: {
            _root.showPreFlightChecklist()
            _root.displayPreFlightChecklist()
        }
    }

    MapScale {
        id: _mapScale
        objectName: "flyViewMapScale"
        anchors.left: _toolStrip.right
        anchors.top: parent.top
        anchors.margins: _root._margin
        mapControl: _root.mapControl
        autoHide: true
        visible: !ScreenTools.isTinyScreen && _root._showMapScale && _root.mapIsFullWindow && !!_root.mapControl && !_root._viewer3DShowing
    }

    CenterMapDropButton {
        objectName: "flyView_centerMap"
        topMargin: 0
        anchors.left: _toolStrip.right
        anchors.top: _mapScale.visible ? _mapScale.bottom : parent.top
        anchors.margins: _root._margin
        visible: _root.mapIsFullWindow && !!_root.mapControl && !_root._viewer3DShowing
        map: _root.mapControl
        mapFitViewport: Qt.rect(_totalToolInsets.leftEdgeCenterInset, _totalToolInsets.topEdgeCenterInset,
                                _root.width - _totalToolInsets.leftEdgeCenterInset - _totalToolInsets.rightEdgeCenterInset,
                                _root.height - _totalToolInsets.topEdgeCenterInset - _totalToolInsets.bottomEdgeCenterInset)
        missionController: _root.planController ? _root.planController.missionController : null
        geoFenceController: _root.planController ? _root.planController.geoFenceController : null
        rallyPointController: _root.planController ? _root.planController.rallyPointController : null
        // Following the vehicle is the fly view's keep-centred setting.
        showFollowVehicle: !!_keepCentered
        followVehicle: _keepCentered ? _keepCentered.rawValue === true : false
        onFollowVehicleChanged: {
            if (_keepCentered && _keepCentered.rawValue !== followVehicle) {
                _keepCentered.rawValue = followVehicle
            }
        }
        readonly property var _flyViewSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.flyViewSettings : null
        readonly property var _keepCentered: _flyViewSettings ? (_flyViewSettings.keepMapCenteredOnVehicle ?? null) : null
    }

    Viewer3DScaleBar {
        id: _viewer3DScaleBar
        anchors.left: _toolStrip.right
        anchors.top: parent.top
        anchors.margins: _root._margin
        controller: _root.viewer3DCameraController
        autoHide: true
        visible: !ScreenTools.isTinyScreen && _root._showMapScale && _root.mapIsFullWindow && _root._viewer3DShowing && !!controller
    }

    // Bottom right: the telemetry values of the active vehicle and, beside them, the EKF and
    // vibration labels above the instrument panel; the bar reaches under the instrument.
    RowLayout {
        id: _bottomRight
        objectName: "flyViewBottomRightRow"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: _root._margin
        spacing: _root._margin
        z: Zelvaro.zOrderWidgets

        TelemetryValuesBar {
            id: _telemetryBar
            Layout.alignment: Qt.AlignBottom
            extraWidth: _instrumentPanel.visible ? _instrumentPanel.extraValuesWidth : 0
            // Between the instrument and what holds the bottom left: the picture-in-picture
            // window, or the tool strip where it reaches down beside the instrument.
            maximumWidth: _root.width - _root._margin * 2 - _bottomRight.spacing - _instrumentColumn.width
                          - Math.max(_root.parentToolInsets ? _root.parentToolInsets.leftEdgeBottomInset : 0,
                                     _toolStrip.visible && _toolStrip.y + _toolStrip.height > _root.height - _instrumentColumn.height - _root._margin
                                     ? _toolStrip.x + _toolStrip.width : 0)
            z: -1
        }

        ColumnLayout {
            id: _instrumentColumn
            Layout.alignment: Qt.AlignBottom
            spacing: _root._margin

            EkfVibeStatusLabels {
                id: _ekfVibe
                Layout.alignment: Qt.AlignRight
            }

            FlyViewInstrumentPanel {
                id: _instrumentPanel
                Layout.alignment: Qt.AlignRight
                visible: _root._showInstrumentPanel
            }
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
        // Above the instrument panel, which sits below it at the right.
        maximumHeight: parent.height - _instrumentColumn.height - _root._margin * 3
        visible: !_topRightPanel.visible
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
