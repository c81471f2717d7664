import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtPositioning

import ZVR.Location
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FlightMap

import "FlyViewMapMath.js" as FlyViewMapMath

// The fly view's map: every vehicle with its trail and plan, traffic, fence and rally points,
// the guided-action indicators and the click menu, and the active vehicle kept in the free middle.
FlightMap {
    id: _root
    objectName: "flyViewMap"
    mapName: "FlightDisplayView"
    planView: false
    allowGCSLocationCenter: true
    allowVehicleLocationCenter: !pipMode

    property var pipView: null
    property real rightPanelWidth: 0
    property var planMasterController: null
    property bool pipMode: false
    property var toolInsets: ZVRToolInsets {}
    readonly property alias pipState: _pipState

    // Tracking pause after a pan; tests shorten it.
    property int panRecenterDelay: 10000
    property bool vehicleTrackingDisabled: false
    readonly property bool keepVehicleCentered: pipMode
    property bool _savingZoomSuppressed: false

    property var guidedController: null
    readonly property var _vehicleManager: Zelvaro.multiVehicleManager ?? null
    readonly property var _vehicle: _vehicleManager ? _vehicleManager.activeVehicle : null
    readonly property var _adsbManager: Zelvaro.adsbVehicleManager ?? null
    readonly property var _settings: Zelvaro.settingsManager ? Zelvaro.settingsManager.flyViewSettings : null
    readonly property bool _keepOnVehicle: _settingValue("keepMapCenteredOnVehicle", false) === true
    readonly property var _corePlugin: Zelvaro.corePlugin ?? null
    readonly property bool _showMapScale: _corePlugin && _corePlugin.options && _corePlugin.options.flyView
                                          ? _corePlugin.options.flyView.showMapScale !== false : true
    readonly property real _zOrderTrajectory: Zelvaro.zOrderTrajectoryLines ?? 48
    readonly property real _zOrderVehicles: Zelvaro.zOrderVehicles ?? 49

    // The menu's last click, for the buttons and the position labels.
    property var clickCoordinate: QtPositioning.coordinate()
    readonly property alias goToIndicator: _gotoIndicator
    readonly property alias orbitCircle: _orbitCircle
    readonly property alias fwdFlightLoiterCircle: _fwdFlightCircle
    readonly property alias roiIndicator: _roiIndicator
    readonly property alias clickMenu: _clickMenu
    readonly property alias trajectory: _trajectory

    function _settingValue(name, fallback) {
        if (!_settings || !_settings[name]) {
            return fallback
        }
        return _settings[name].rawValue
    }

    PipState {
        id: _pipState
        pipView: _root.pipView
        isDark: _root.isSatelliteMap
    }

    // Shared with the plan view: both start where the other left the map.
    property bool _sharedPositionTaken: false
    onZoomLevelChanged: () => {
        if (_sharedPositionTaken && !_savingZoomSuppressed && !pipMode) {
            Zelvaro.flightMapZoom = _root.zoomLevel
        }
    }
    onCenterChanged: () => {
        if (_sharedPositionTaken) {
            Zelvaro.flightMapPosition = QtPositioning.coordinate(_root.center.latitude, _root.center.longitude)
        }
    }
    onVisibleChanged: {
        if (visible) {
            center = Zelvaro.flightMapPosition
        }
    }
    onPipModeChanged: {
        _savingZoomSuppressed = true
        zoomLevel = pipMode ? FlyViewMapMath.pipZoom(Zelvaro.flightMapZoom) : Zelvaro.flightMapZoom
        _savingZoomSuppressed = false
    }

    // ---- Keeping the vehicle in view

    onMapPanStart: {
        vehicleTrackingDisabled = true
        _panRecenterTimer.stop()
    }
    onMapPanStop: _panRecenterTimer.restart()

    Timer {
        id: _panRecenterTimer
        interval: _root.panRecenterDelay
        onTriggered: {
            _root.vehicleTrackingDisabled = false
            _root.updateMapToVehiclePosition()
        }
    }

    Timer {
        interval: 500
        running: true
        repeat: true
        onTriggered: _root.updateMapToVehiclePosition()
    }

    Connections {
        target: _root._vehicle
        ignoreUnknownSignals: true
        function onCoordinateChanged() {
            if (_root._keepOnVehicle && !_root.vehicleTrackingDisabled && _root._vehicle.coordinate.isValid) {
                _root.center = _root._vehicle.coordinate
            }
        }
    }

    // Latitude and longitude move linearly from the old centre to the new one.
    NumberAnimation {
        id: _recenterAnimation
        target: _recenterAnimation
        property: "progress"
        from: 0
        to: 1
        duration: 1000
        property real progress: 0
        property real fromLat
        property real fromLon
        property real toLat
        property real toLon
        onProgressChanged: _root.center = QtPositioning.coordinate(fromLat + (toLat - fromLat) * progress,
                                                                  fromLon + (toLon - fromLon) * progress)
    }

    function _animateTo(coordinate) {
        _recenterAnimation.fromLat = center.latitude
        _recenterAnimation.fromLon = center.longitude
        _recenterAnimation.toLat = coordinate.latitude
        _recenterAnimation.toLon = coordinate.longitude
        _recenterAnimation.restart()
    }

    // True when a re-centre was started (or done at once in the small window).
    function updateMapToVehiclePosition() {
        if (_keepOnVehicle || _recenterAnimation.running || !firstVehiclePositionReceived
                || !_vehicle || !_vehicle.coordinate.isValid || vehicleTrackingDisabled) {
            return false
        }
        if (keepVehicleCentered) {
            center = _vehicle.coordinate
            return true
        }
        const point = fromCoordinate(_vehicle.coordinate, false)
        if (!FlyViewMapMath.needsRecenter(point, width, height, toolInsets)) {
            return false
        }
        const target = FlyViewMapMath.recenterPoint(point, width, height, toolInsets)
        _animateTo(toCoordinate(Qt.point(target.x, target.y), false))
        return true
    }

    MapFitFunctions {
        id: _mapFitFunctions
        map: _root
        usePlannedHomePosition: false
        planMasterController: _root.planMasterController
    }

    Connections {
        target: _root.planMasterController ? _root.planMasterController.missionController : null
        ignoreUnknownSignals: true
        function onNewItemsFromVehicle() {
            const items = _root.planMasterController.missionController.visualItems
            if (items && items.count !== 1) {
                _mapFitFunctions.fitMapViewportToMissionItems()
                _root.firstVehiclePositionReceived = true
            }
        }
    }

    // ---- Trajectory of the active vehicle

    MapPolyline {
        id: _trajectory
        line.width: 3
        line.color: "red"
        z: _root._zOrderTrajectory
        visible: !_root.pipMode

        function reload() {
            const points = _root._vehicle && _root._vehicle.trajectoryPoints ? _root._vehicle.trajectoryPoints.list() : []
            path = points
        }
    }
    on_VehicleChanged: {
        _trajectory.reload()
        if (!_vehicle) {
            _orbitCircle.hide()
        }
        _clearGotoTargetWhenDone()
    }
    Component.onCompleted: {
        zoomLevel = Zelvaro.flightMapZoom
        center = Zelvaro.flightMapPosition
        _sharedPositionTaken = true
        _trajectory.reload()
    }
    onGuidedControllerChanged: {
        if (guidedController) {
            guidedController.fwdFlightGotoMapCircle = _fwdFlightCircle
            guidedController.orbitMapCircle = _orbitCircle
        }
    }

    Connections {
        target: _root._vehicle ? _root._vehicle.trajectoryPoints : null
        ignoreUnknownSignals: true
        function onPointAdded(coordinate) { _trajectory.addCoordinate(coordinate) }
        function onUpdateLastPoint(coordinate) {
            const path = _trajectory.path
            if (path.length > 0) {
                path[path.length - 1] = coordinate
                _trajectory.path = path
            }
        }
        function onPointsCleared() { _trajectory.path = [] }
    }

    // ---- Vehicles, proximity, traffic, plans

    MapItemView {
        model: _root._vehicleManager ? _root._vehicleManager.vehicles : null
        delegate: VehicleMapItem {
            vehicle: model.object
            map: _root
            size: _root.pipMode ? ScreenTools.defaultFontPixelHeight : ScreenTools.defaultFontPixelHeight * 3
            coordinate: vehicle ? vehicle.coordinate : QtPositioning.coordinate()
            z: _root._zOrderVehicles
        }
    }

    MapItemView {
        model: _root._vehicleManager ? _root._vehicleManager.vehicles : null
        delegate: ProximityRadarMapView {
            vehicle: model.object
            map: _root
            coordinate: vehicle ? vehicle.coordinate : QtPositioning.coordinate()
        }
    }

    MapItemView {
        objectName: "flyViewAdsbItems"
        model: _root._adsbManager ? _root._adsbManager.adsbVehicles : null
        delegate: ADSBVehicleMapItem {
            map: _root
            coordinate: model.object.coordinate
            altitude: model.object.altitude
            callsign: model.object.callsign
            heading: model.object.heading
            alert: model.object.alert
            size: _root.pipMode ? ScreenTools.defaultFontPixelHeight : ScreenTools.defaultFontPixelHeight * 2.5
            z: _root._zOrderVehicles
        }
    }

    Repeater {
        model: _root._vehicleManager ? _root._vehicleManager.vehicles : null
        delegate: PlanMapItems {
            id: _vehiclePlanItems
            map: _root
            largeMapView: !_root.pipMode
            vehicle: model.object
            // Each vehicle's own plan, following that vehicle only.
            Component.onCompleted: {
                const controller = FlyViewMapMath.createPlanController(_vehiclePlanItems)
                if (controller) {
                    controller.startStaticActiveVehicle(model.object)
                    planMasterController = controller
                }
            }
        }
    }

    CustomMapItems {
        map: _root
        largeMapView: !_root.pipMode
    }

    // ---- Fence, rally points, camera triggers

    MapItemView {
        model: _root.planMasterController && _root.planMasterController.geoFenceController
               ? _root.planMasterController.geoFenceController.polygons : null
        delegate: ZVRMapPolygonVisuals {
            objectName: "flyViewFencePolygon"
            mapControl: _root
            mapPolygon: model.object
            // The fill carries the transparency: the item's opacity would fade the outline
            // too, and an inclusion shape is nothing but its outline.
            interiorColor: model.object.inclusion ? "transparent" : Qt.rgba(1, 0.65, 0, 0.2)
            interiorOpacity: 1
            borderWidth: 2
            borderColor: model.object.inclusion ? "green" : "orange"
        }
    }

    MapItemView {
        model: _root.planMasterController && _root.planMasterController.geoFenceController
               ? _root.planMasterController.geoFenceController.circles : null
        delegate: ZVRMapCircleVisuals {
            objectName: "flyViewFenceCircle"
            mapControl: _root
            mapCircle: model.object
            interiorColor: model.object.inclusion ? "transparent" : Qt.rgba(1, 0.65, 0, 0.2)
            interiorOpacity: 1
            borderWidth: 2
            borderColor: model.object.inclusion ? "green" : "orange"
        }
    }

    // The circle the vehicle's own parameters enforce around its home.
    MapCircle {
        objectName: "flyViewParamCircularFence"
        readonly property var _fence: _root.planMasterController ? _root.planMasterController.geoFenceController : null
        readonly property real _radius: _fence ? _fence.paramCircularFence : 0
        readonly property var _home: _root._vehicle ? _root._vehicle.homePosition : QtPositioning.coordinate()
        center: _home
        radius: _radius
        visible: _home.isValid && _radius > 0
        color: "transparent"
        border.color: "green"
        border.width: 2
    }

    MapItemView {
        model: _root.planMasterController && _root.planMasterController.rallyPointController
               ? _root.planMasterController.rallyPointController.points : null
        delegate: MapQuickItem {
            coordinate: model.object.coordinate
            anchorPoint.x: sourceItem.width / 2
            anchorPoint.y: sourceItem.height / 2
            z: Zelvaro.zOrderMapItems
            sourceItem: MissionItemIndexLabel { label: qsTr("R", "rally point map item label") }
        }
    }

    MapItemView {
        model: _root._vehicle ? _root._vehicle.cameraTriggerPoints : null
        delegate: CameraTriggerIndicator {
            objectName: "flyViewCameraTriggerPoint"
            coordinate: model.object.coordinate
            z: _root._zOrderTrajectory
        }
    }

    // ---- Go to location

    MapQuickItem {
        id: _gotoIndicator
        objectName: "flyViewGotoIndicator"
        z: Zelvaro.zOrderMapItems
        anchorPoint.x: sourceItem.anchorPointX ?? sourceItem.width / 2
        anchorPoint.y: sourceItem.anchorPointY ?? sourceItem.height / 2
        sourceItem: MissionItemIndexLabel {
            checked: true
            index: -1
            label: qsTr("Go here", "Go to location waypoint")
            visible: _gotoIndicator.shown
        }

        property bool shown: false
        property bool _committed: false
        property real _committedLatitude: 0
        property real _committedLongitude: 0

        function show(coordinate) {
            _gotoIndicator.coordinate = coordinate
            shown = true
            _fwdFlightCircle.resetRadius()
        }
        // A hidden marker has no target to go back to when a later go-to is refused.
        function hide() {
            shown = false
            _committed = false
        }

        function actionConfirmed() {
            _committed = true
            _committedLatitude = coordinate.latitude
            _committedLongitude = coordinate.longitude
            _fwdFlightCircle.commitRadius()
        }
        function actionCancelled() {
            if (_committed) {
                coordinate = QtPositioning.coordinate(_committedLatitude, _committedLongitude)
            } else {
                hide()
            }
            _fwdFlightCircle.restoreRadius()
        }
    }

    Connections {
        target: _root._vehicle
        ignoreUnknownSignals: true
        function onFlightModeChanged() {
            if (_gotoIndicator.shown && _root._vehicle.flightMode !== _root._vehicle.gotoFlightMode) {
                _gotoIndicator.hide()
            }
        }
        function onArmedChanged() { _root._clearGotoTargetWhenDone() }
        function onFlyingChanged() { _root._clearGotoTargetWhenDone() }
        function onLandingChanged() { _root._clearGotoTargetWhenDone() }
        function onCoordinateChanged() { _root._clearGotoTargetWhenDone() }
    }

    function _clearGotoTargetWhenDone() {
        if (!_gotoIndicator.shown) {
            return
        }
        const vehicle = _vehicle
        const position = vehicle ? vehicle.coordinate : null
        const target = QtPositioning.coordinate(_gotoIndicator._committedLatitude, _gotoIndicator._committedLongitude)
        const distance = position && position.isValid ? position.distanceTo(target) : -1
        if (FlyViewMapMath.gotoTargetDone({
                haveVehicle: !!vehicle,
                armed: !!vehicle && vehicle.armed === true,
                flying: !!vehicle && vehicle.flying === true,
                landing: !!vehicle && vehicle.landing === true,
                inFwdFlight: !!vehicle && vehicle.inFwdFlight === true,
                committed: _gotoIndicator._committed,
                distance: distance })) {
            _gotoIndicator.hide()
        }
    }

    // The loiter circle of a forward-flight go-to: centre on the target, only the radius edits.
    QtObject {
        id: _fwdFlightCircle
        objectName: "flyViewFwdFlightLoiterCircle"
        readonly property real defaultRadius: Number(_root._settingValue("forwardFlightGoToLocationLoiterRad", 75))
        readonly property var center: _gotoIndicator.coordinate
        readonly property bool clockwiseRotation: true
        property var radius: QtObject { property real rawValue: _fwdFlightCircle.defaultRadius }
        property real _committedRadius: defaultRadius
        property bool editing: false
        readonly property bool visible: _gotoIndicator.shown && !!_root._vehicle && _root._vehicle.inFwdFlight === true
                                        && _root._vehicle.orbitActive !== true

        function resetRadius() { radius.rawValue = defaultRadius }
        function commitRadius() { _committedRadius = radius.rawValue; editing = false }
        function restoreRadius() { radius.rawValue = _committedRadius; editing = false }
        function startLoiterRadiusEdit() { editing = true }
        function actionConfirmed() { _gotoIndicator.actionConfirmed() }
        function actionCancelled() { _gotoIndicator.actionCancelled() }
    }

    MapCircle {
        visible: _fwdFlightCircle.visible
        center: _fwdFlightCircle.center
        radius: _fwdFlightCircle.radius.rawValue
        border.width: 3
        border.color: Zelvaro.globalPalette.mapMissionTrajectory
        color: "transparent"
        z: Zelvaro.zOrderMapItems
    }

    // ---- Orbit

    QtObject {
        id: _orbitCircle
        objectName: "flyViewOrbitCircle"
        property var center: QtPositioning.coordinate()
        property var radius: QtObject { property real rawValue: 30 }
        property bool clockwiseRotation: true
        property bool visible: false

        function show(coordinate) {
            radius.rawValue = 30
            center = coordinate
            visible = true
        }
        function hide() { visible = false }
        function actionConfirmed() { hide() }
        function actionCancelled() { hide() }
    }

    MapCircle {
        objectName: "flyViewOrbitEditCircle"
        visible: _orbitCircle.visible
        center: _orbitCircle.center
        radius: _orbitCircle.radius.rawValue
        border.width: 3
        border.color: "yellow"
        color: "transparent"
        z: Zelvaro.zOrderMapItems
    }

    // A running orbit as the vehicle reports it.
    MapCircle {
        objectName: "flyViewOrbitTelemetryCircle"
        readonly property var _telemetryCircle: _root._vehicle && _root._vehicle.orbitActive ? _root._vehicle.orbitMapCircle : null
        visible: !!_telemetryCircle
        center: _telemetryCircle ? _telemetryCircle.center : QtPositioning.coordinate()
        radius: _telemetryCircle && _telemetryCircle.radius ? Math.abs(_telemetryCircle.radius.rawValue) : 0
        border.width: 3
        border.color: "yellow"
        color: "transparent"
        z: Zelvaro.zOrderMapItems
    }

    MapQuickItem {
        readonly property var _telemetryCircle: _root._vehicle && _root._vehicle.orbitActive ? _root._vehicle.orbitMapCircle : null
        coordinate: _telemetryCircle ? _telemetryCircle.center : QtPositioning.coordinate()
        anchorPoint.x: sourceItem.width / 2
        anchorPoint.y: sourceItem.height / 2
        z: Zelvaro.zOrderMapItems
        sourceItem: MissionItemIndexLabel {
            label: qsTr("Orbit", "Orbit waypoint")
            visible: !!parent && !_gotoIndicator.shown
        }
    }

    // ---- Region of interest

    MapQuickItem {
        id: _roiIndicator
        objectName: "flyViewRoiIndicator"
        z: Zelvaro.zOrderMapItems
        anchorPoint.x: sourceItem.width / 2
        anchorPoint.y: sourceItem.height / 2
        readonly property bool shown: !!_root._vehicle && _root._vehicle.isROIEnabled === true
        sourceItem: MissionItemIndexLabel {
            checked: true
            index: -1
            label: qsTr("ROI here", "Make this a Region Of Interest")
            visible: _roiIndicator.shown
            onClicked: {
                _roiMenuContent.active = true
                _roiMenu.x = Math.min(_roiIndicator.x, _root.width - _roiMenu.width)
                _roiMenu.y = Math.min(_roiIndicator.y, _root.height - _roiMenu.height)
                _roiMenu.open()
            }
        }
    }

    Connections {
        target: _root._vehicle
        ignoreUnknownSignals: true
        function onRoiCoordChanged(coordinate) { _roiIndicator.coordinate = coordinate }
    }

    Popup {
        id: _roiMenu
        objectName: "flyViewRoiMenu"
        padding: ScreenTools.defaultFontPixelWidth
        contentItem: ShownOnceLoader {
            id: _roiMenuContent
            shown: _roiMenu.visible
            sourceComponent: ColumnLayout {
                ZVRButton {
                    Layout.fillWidth: true
                    text: qsTr("Cancel ROI")
                    onClicked: {
                        _root._vehicle.stopGuidedModeROI()
                        _roiMenu.close()
                    }
                }
                ZVRButton {
                    Layout.fillWidth: true
                    text: qsTr("Edit Position")
                    onClicked: {
                        _roiMenu.close()
                        _root._openRoiPositionDialog()
                    }
                }
            }
        }
    }

    // Made on first use: the dialog needs the position transforms of the full application.
    function _openRoiPositionDialog() {
        const component = Qt.createComponent("qrc:/qml/Zelvaro/Controls/EditPositionDialog.qml")
        if (component.status !== Component.Ready) {
            console.warn("Edit ROI Position:", component.errorString())
            return null
        }
        const dialog = component.createObject(_root, { title: qsTr("Edit ROI Position"), coordinate: _roiIndicator.coordinate })
        if (!dialog) {
            return null
        }
        dialog.coordinateChanged.connect(function() {
            if (dialog.coordinate.isValid && _root._vehicle) {
                _roiIndicator.coordinate = dialog.coordinate
                _root._vehicle.guidedModeROI(dialog.coordinate)
            }
        })
        dialog.closed.connect(dialog.destroy)
        dialog.open()
        return dialog
    }

    // ---- The map-click menu

    onMapClicked: (position) => openClickMenu(position)

    // Returns whether the menu opened.
    function openClickMenu(position) {
        if (!FlyViewMapMath.clickMenuOpens(guidedController)) {
            return false
        }
        clickCoordinate = toCoordinate(position, false)
        // Made now, so the menu's size is known where it is placed.
        _clickMenuContent.active = true
        _clickMenu.x = Math.max(0, Math.min(position.x, width - _clickMenu.width))
        _clickMenu.y = Math.max(0, Math.min(position.y, height - _clickMenu.height))
        _clickMenu.open()
        return true
    }

    function gotoLocation(coordinate) {
        const controller = guidedController
        _gotoIndicator.show(coordinate)
        const inGotoMode = _vehicle && _vehicle.flightMode === _vehicle.gotoFlightMode
        if (inGotoMode && _settingValue("goToLocationRequiresConfirmInGuided", true) === false) {
            if (controller.executeAction(controller.actionGoto, coordinate, 0, false)) {
                _gotoIndicator.actionConfirmed()
            } else {
                _gotoIndicator.actionCancelled()
            }
        } else {
            controller.confirmAction(controller.actionGoto, coordinate, _gotoIndicator)
        }
    }

    Popup {
        id: _clickMenu
        objectName: "flyViewClickMenu"
        padding: ScreenTools.defaultFontPixelWidth
        readonly property var _controller: _root.guidedController

        // The window colour, so the position labels read in the palette's text colour.
        background: Rectangle {
            color: Zelvaro.globalPalette.window
            border.color: Zelvaro.globalPalette.text
            radius: ScreenTools.defaultBorderRadius
        }

        // The buttons are made when the menu first opens: the fly view starts without them.
        contentItem: ShownOnceLoader {
            id: _clickMenuContent
            shown: _clickMenu.visible
            sourceComponent: ColumnLayout {
                spacing: ScreenTools.defaultFontPixelHeight / 4
                ZVRButton {
                    objectName: "clickMenu_goto"
                    Layout.fillWidth: true
                    text: qsTr("Go to location")
                    visible: !!_clickMenu._controller && _clickMenu._controller.showGotoLocation
                    onClicked: {
                        _clickMenu.close()
                        _root.gotoLocation(_root.clickCoordinate)
                    }
                }
                ZVRButton {
                    objectName: "clickMenu_orbit"
                    Layout.fillWidth: true
                    text: qsTr("Orbit at location")
                    visible: !!_clickMenu._controller && _clickMenu._controller.showOrbit
                    onClicked: {
                        _clickMenu.close()
                        _orbitCircle.show(_root.clickCoordinate)
                        _clickMenu._controller.confirmAction(_clickMenu._controller.actionOrbit, _root.clickCoordinate, _orbitCircle)
                    }
                }
                ZVRButton {
                    objectName: "clickMenu_roi"
                    Layout.fillWidth: true
                    text: qsTr("ROI at location")
                    visible: !!_clickMenu._controller && _clickMenu._controller.showROI
                    onClicked: {
                        _clickMenu.close()
                        _clickMenu._controller.executeAction(_clickMenu._controller.actionROI, _root.clickCoordinate, 0, false)
                    }
                }
                ZVRButton {
                    objectName: "clickMenu_setHome"
                    Layout.fillWidth: true
                    text: qsTr("Set home here")
                    visible: !!_clickMenu._controller && _clickMenu._controller.showSetHome
                    onClicked: {
                        _clickMenu.close()
                        _clickMenu._controller.confirmAction(_clickMenu._controller.actionSetHome, _root.clickCoordinate)
                    }
                }
                ZVRButton {
                    objectName: "clickMenu_estimatorOrigin"
                    Layout.fillWidth: true
                    text: qsTr("Set Estimator Origin")
                    visible: !!_clickMenu._controller && _clickMenu._controller.showSetEstimatorOrigin
                    onClicked: {
                        _clickMenu.close()
                        _clickMenu._controller.confirmAction(_clickMenu._controller.actionSetEstimatorOrigin, _root.clickCoordinate)
                    }
                }
                ZVRButton {
                    objectName: "clickMenu_heading"
                    Layout.fillWidth: true
                    text: qsTr("Set Heading")
                    visible: !!_clickMenu._controller && _clickMenu._controller.showChangeHeading
                    onClicked: {
                        _clickMenu.close()
                        _clickMenu._controller.confirmAction(_clickMenu._controller.actionChangeHeading, _root.clickCoordinate)
                    }
                }
                ZVRLabel {
                    text: qsTr("Lat: %1").arg(_root.clickCoordinate.latitude.toFixed(6))
                }
                ZVRLabel {
                    text: qsTr("Lon: %1").arg(_root.clickCoordinate.longitude.toFixed(6))
                }
            }
        }
    }

    // What the active vehicle's obstacle sensors see around it; labels only in full window.
    ObstacleDistanceOverlayMap {
        id: _obstacleOverlay
        map: _root
        showText: !_root.pipMode
        z: Zelvaro.zOrderMapItems
    }
    readonly property alias obstacleDistanceOverlay: _obstacleOverlay

    // In the small window the map carries its own scale; full window, the widget layer does.
    MapScale {
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: ScreenTools.defaultFontPixelHeight / 2
        mapControl: _root
        visible: _root.pipMode && !ScreenTools.isTinyScreen && _root._showMapScale
    }
}
