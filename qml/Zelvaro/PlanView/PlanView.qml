import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtPositioning

import ZVR
import ZVR.Location
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FlightMap

import "PlanViewLogic.js" as Logic

// The plan page: the plan on the map, the tool strip that inserts items, the editor panel
// with the plan tree, the layer switcher and the status strip.
Item {
    id: _root
    objectName: "planView"

    readonly property alias planMasterController: _planMasterController
    readonly property alias editorMap: _editorMap
    property int editingLayer: PlanEditLayers.mission
    property bool addWaypointOnClick: false
    property bool addROIOnClick: false
    property bool promptShowing: false
    property bool statusStripHidden: false
    property bool layerSwitcherExpanded: false
    property bool editorPanelOpen: true
    property bool roiPanelVisible: false
    property var roiPanelCoordinate: QtPositioning.coordinate()

    readonly property var _missionController: _planMasterController.missionController
    readonly property var _geoFenceController: _planMasterController.geoFenceController
    readonly property var _rallyPointController: _planMasterController.rallyPointController
    readonly property var _controllerVehicle: _planMasterController.controllerVehicle
    readonly property var _visualItems: _missionController ? _missionController.visualItems : null
    readonly property bool _templateMode: _planMasterController.showCreateFromTemplate
    readonly property var _corePlugin: Zelvaro.corePlugin
    readonly property bool _showMissionStatusOption: _corePlugin && _corePlugin.options
                                                     ? !!_corePlugin.options.showMissionStatus : true
    readonly property var _planViewSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.planViewSettings : null
    readonly property bool _showMissionItemStatus: _planViewSettings && _planViewSettings.showMissionItemStatus
                                                   ? !!_planViewSettings.showMissionItemStatus.rawValue : true
    readonly property bool statusStripVisible: editingLayer === PlanEditLayers.mission && _showMissionItemStatus
                                               && _showMissionStatusOption && !statusStripHidden
    readonly property bool _isMultiRotor: _controllerVehicle ? !!_controllerVehicle.multiRotor : false
    readonly property bool _isRover: _controllerVehicle && _controllerVehicle.vehicleTypeString
                                     ? /rover|boat/i.test(_controllerVehicle.vehicleTypeString) : false
    readonly property bool _roiSupported: _controllerVehicle && _controllerVehicle.supports
                                          ? !!_controllerVehicle.supports.roiMode : false
    // Asked when the map is clicked, which may show the refusal's reason: as a binding it
    // showed the reason whenever another page blocked navigation.
    function _viewSwitchAllowed() {
        return typeof mainWindow === "undefined" || !mainWindow || !mainWindow.allowViewSwitch || mainWindow.allowViewSwitch()
    }
    readonly property string landLabel: _missionController
                                        ? Logic.landLabel(_isMultiRotor, _missionController.isInsertLandValid,
                                                          _missionController.hasLandItem)
                                        : qsTr("Land")

    // The map left between the editor panel and the status strip.
    readonly property rect _mapFitViewport: Qt.rect(0, 0, _rightPanel.x, _statusStrip.visible ? _statusStrip.y : _root.height)

    // The map's centre, rounded like every coordinate taken from the map.
    function mapCenter() {
        return Logic.roundCoordinate(_editorMap.center)
    }

    function _insertIndex() {
        return Logic.insertIndexAfterCurrent(_missionController.currentPlanViewVIIndex)
    }

    function clearClickModes() {
        addWaypointOnClick = false
        addROIOnClick = false
    }

    function setAddWaypointOnClick(on) {
        addWaypointOnClick = on
        if (on) {
            addROIOnClick = false
            _planMasterController.userSelectedManualCreation = true
        }
    }

    function setAddROIOnClick(on) {
        addROIOnClick = on
        if (on) {
            addWaypointOnClick = false
            _planMasterController.userSelectedManualCreation = true
        }
    }

    function insertTakeoff() {
        _missionController.insertTakeoffItem(mapCenter(), _insertIndex(), true)
    }
    function insertLand() {
        _missionController.insertLandItem(mapCenter(), _insertIndex(), true)
    }
    function insertComplex(name) {
        _missionController.insertComplexMissionItem(name, mapCenter(), _insertIndex(), true)
    }
    function insertROI(coordinate) {
        roiPanelVisible = false
        _missionController.insertROIMissionItem(coordinate, _insertIndex(), true)
    }
    function insertCancelROI() {
        roiPanelVisible = false
        _missionController.insertCancelROIMissionItem(_insertIndex(), true)
    }

    // A click on the map at a coordinate, by editing layer.
    function handleMapClick(rawCoordinate) {
        layerSwitcherExpanded = false
        if (!_viewSwitchAllowed()) {
            return
        }
        const coordinate = Logic.roundCoordinate(rawCoordinate)
        const homeFixed = !_planMasterController.offline && _missionController.homePositionSet
        // The current item's launch, reached through the takeoff it is.
        const takeoff = _missionController.takeoffMissionItem
        const launchWanted = !!takeoff && takeoff === _missionController.currentPlanViewItem && !!takeoff.wizardMode
                             && !takeoff.launchCoordinate.isValid
        const action = Logic.mapClickAction(editingLayer, _templateMode, addROIOnClick, addWaypointOnClick,
                                            _missionController.isROIActive, !!_rallyPointController.supported, homeFixed,
                                            launchWanted)
        switch (action) {
        case "home":
            _missionController.setHomePosition(coordinate)
            break
        case "launch":
            // The planned home moves there, and the takeoff with it or at its distance from it.
            takeoff.launchCoordinate = coordinate
            break
        case "roiPanel":
            addROIOnClick = false
            roiPanelCoordinate = coordinate
            roiPanelVisible = true
            break
        case "roi":
            addROIOnClick = false
            insertROI(coordinate)
            break
        case "waypoint":
            _missionController.insertSimpleMissionItem(coordinate, _insertIndex(), true)
            break
        case "rally":
            _rallyPointController.addPoint(coordinate)
            break
        }
    }

    // Choosing a layer opens the panel and selects the layer's group in the tree.
    function selectLayer(layer) {
        layerSwitcherExpanded = false
        editorPanelOpen = true
        editingLayer = layer
        _rightPanel.selectLayerGroup(layer)
    }

    // A plan downloaded is edited from the planned home, or from its end where nothing can be
    // inserted after the home (a mission that starts with a takeoff left every tool grey).
    function editFromLastItem() {
        _root._missionController.setCurrentPlanViewSeqNum(0, true)
        const items = _root._visualItems
        if (items && items.count > 1 && !_root._missionController.flyThroughCommandsAllowed) {
            _root._missionController.setCurrentPlanViewSeqNum(items.get(items.count - 1).sequenceNumber, true)
        }
    }

    function fitToPlan() {
        mapFitFunctions.fitMapViewportToMissionItems()
    }

    // Asked while another view is shown, the question waits for this page: it must not block
    // the fly view under the pilot's hands.
    property bool _promptPending: false

    function showVehicleChangePrompt() {
        if (promptShowing) {
            return
        }
        if (!visible) {
            _promptPending = true
            return
        }
        _promptPending = false
        const managerVehicle = _planMasterController.managerVehicle
        const prompt = Logic.vehicleChangePrompt(managerVehicle ? !!managerVehicle.isOfflineEditingVehicle : true,
                                                 _planMasterController.dirtyForSave)
        promptShowing = true
        _vehicleChangePrompt.title = prompt.title
        _vehicleChangePromptText.text = prompt.text
        _vehicleChangeLoad.text = prompt.loadButton
        _vehicleChangeKeep.text = prompt.keepButton
        _vehicleChangePrompt.open()
    }

    onVisibleChanged: {
        if (visible) {
            _editorMap._takeSharedView()
            if (_promptPending) {
                showVehicleChangePrompt()
            }
        }
    }

    PlanMasterController {
        id: _planMasterController
        flyView: false
        // A vehicle's plan taken at the start is edited as a download is (start() may already
        // have handed it over, so a plain reset to the home here would undo that).
        Component.onCompleted: {
            start()
            _root.editFromLastItem()
        }
        onPromptForPlanUsageOnVehicleChange: _root.showVehicleChangePrompt()
    }

    Connections {
        target: _root._missionController
        // A new plan (opened, downloaded, another vehicle's, cleared) is edited from its mission.
        function onVisualItemsReset() {
            if (_root.editingLayer !== PlanEditLayers.mission) {
                // After the tree has taken the new list.
                Qt.callLater(_root.selectLayer, PlanEditLayers.mission)
            }
        }
        function onNewItemsFromVehicle() {
            if (_root._visualItems && _root._visualItems.count > 1) {
                _root.fitToPlan()
            }
            _root.editFromLastItem()
        }
    }

    FlightMap {
        id: _editorMap
        objectName: "planView_map"
        anchors.fill: parent
        mapName: "MissionEditor"
        planView: true
        // The part of the map no panel covers, where new shapes are placed and their tools shown.
        readonly property rect centerViewport: Qt.rect(_toolStrip.x + _toolStrip.width, 0,
                                                       Math.max(0, _rightPanel.x - _toolStrip.x - _toolStrip.width),
                                                       _statusStrip.visible ? _statusStrip.y : height)
        readonly property alias planEditToolbar: _planEditToolbar
        // The fly view's position and zoom are taken when the page shows, and changes go back:
        // a binding both ways would loop.
        function _takeSharedView() {
            const position = Zelvaro.flightMapPosition
            if (position && position.isValid) {
                center = position
            }
            if (isFinite(Zelvaro.flightMapZoom)) {
                zoomLevel = Zelvaro.flightMapZoom
            }
        }
        Component.onCompleted: _takeSharedView()
        onZoomLevelChanged: if (_root.visible) Zelvaro.flightMapZoom = _editorMap.zoomLevel
        onCenterChanged: if (_root.visible) Zelvaro.flightMapPosition = _editorMap.center
        onMapClicked: (position) => _root.handleMapClick(_editorMap.toCoordinate(position, false))

        MapFitFunctions {
            id: mapFitFunctions
            map: _editorMap
            usePlannedHomePosition: true
            planMasterController: _planMasterController
            mapFitViewport: _root._mapFitViewport
        }

        // The path between the items, then the items themselves.
        MissionLineView {
            model: _root._missionController ? _root._missionController.simpleFlightPathSegments : null
            opacity: _root.editingLayer === PlanEditLayers.mission ? 1 : 0.5
            highlightSpecialVisual: _root._missionController ? _root._missionController.isROIBeginCurrentItem : false
        }
        MapItemView {
            model: _root.editingLayer === PlanEditLayers.mission && _root._missionController
                   ? _root._missionController.directionArrows : null
            delegate: MapLineArrow {
                readonly property var segment: model.object
                fromCoord: segment ? segment.coordinate1 : QtPositioning.coordinate()
                toCoord: segment ? segment.coordinate2 : QtPositioning.coordinate()
                arrowPosition: 2
            }
        }

        GeoFenceMapVisuals {
            map: _editorMap
            geoFenceController: _root._geoFenceController
            interactive: _root.editingLayer === PlanEditLayers.geoFence
            homePosition: _root._missionController ? _root._missionController.plannedHomePosition
                                                    : QtPositioning.coordinate()
            opacity: interactive ? 1 : 0.5
        }

        MapItemView {
            model: _root._rallyPointController ? _root._rallyPointController.points : null
            delegate: MapQuickItem {
                id: _rallyMarker
                readonly property var rallyPoint: model.object
                // The selected point, while rally points are edited, carries the drag area.
                readonly property bool _draggable: !!rallyPoint && _root.editingLayer === PlanEditLayers.rallyPoints
                                                   && _root._rallyPointController.currentRallyPoint === rallyPoint
                function _claimDrag() {
                    if (_draggable) {
                        _rallyDrag.itemIndicator = _rallyMarker
                    } else if (_rallyDrag.itemIndicator === _rallyMarker) {
                        _rallyDrag.itemIndicator = null
                    }
                }
                on_DraggableChanged: _claimDrag()
                Component.onCompleted: _claimDrag()
                Component.onDestruction: if (_rallyDrag.itemIndicator === _rallyMarker) _rallyDrag.itemIndicator = null
                coordinate: rallyPoint ? rallyPoint.coordinate : QtPositioning.coordinate()
                anchorPoint.x: sourceItem.anchorPointX
                anchorPoint.y: sourceItem.anchorPointY
                z: Zelvaro.zOrderMapItems
                sourceItem: MissionItemIndexLabel {
                    objectName: "planView_rallyPoint"
                    label: qsTr("R")
                    opacity: _root.editingLayer === PlanEditLayers.rallyPoints ? 1 : 0.5
                    enabled: _root.editingLayer === PlanEditLayers.rallyPoints
                    checked: rallyPoint && _root._rallyPointController.currentRallyPoint === rallyPoint
                    onClicked: _root._rallyPointController.currentRallyPoint = rallyPoint
                }
            }
        }
        // The vehicles, so the plan can be laid out around where they are.
        MapItemView {
            model: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.vehicles : null
            delegate: VehicleMapItem {
                objectName: "planView_vehicle"
                vehicle: model.object
                map: _editorMap
                coordinate: vehicle ? vehicle.coordinate : QtPositioning.coordinate()
                z: Zelvaro.zOrderVehicles
            }
        }
        MissionItemIndicatorDrag {
            id: _rallyDrag
            objectName: "planView_rallyPointDrag"
            property bool _dragging: false
            mapControl: _editorMap
            itemIndicator: null
            visible: itemIndicator !== null
            onDragStart: _dragging = true
            onDragStop: _dragging = false
            onItemCoordinateChanged: {
                const point = _root._rallyPointController ? _root._rallyPointController.currentRallyPoint : null
                if (_dragging && point && itemCoordinate) {
                    // The drag moves the point over the ground; its altitude stays.
                    point.coordinate = QtPositioning.coordinate(itemCoordinate.latitude, itemCoordinate.longitude,
                                                                point.coordinate.altitude)
                }
            }
        }
    }

    Instantiator {
        model: _root._visualItems
        delegate: MissionItemMapVisual {
            map: _editorMap
            object: model.object
            interactive: _root.editingLayer === PlanEditLayers.mission
            onClicked: {
                if (_root.editingLayer === PlanEditLayers.mission) {
                    _root._missionController.setCurrentPlanViewSeqNum(object.sequenceNumber, false)
                }
            }
        }
    }

    // The split marker in the middle of the segment leading into the current item.
    MapQuickItem {
        id: _splitIndicator
        readonly property var _segment: _root._missionController ? _root._missionController.splitSegment : null
        coordinate: _segment ? _segment.coordinate1.atDistanceAndAzimuth(
                                   _segment.coordinate1.distanceTo(_segment.coordinate2) / 2,
                                   _segment.coordinate1.azimuthTo(_segment.coordinate2))
                             : QtPositioning.coordinate()
        // The leg's length on screen: on a short one the marker would lie over the numbers of
        // its ends. Read again as the map moves or zooms.
        readonly property real _legPixels: {
            if (!_segment) {
                return 0
            }
            const zoom = _editorMap.zoomLevel
            const centre = _editorMap.center
            const from = _editorMap.fromCoordinate(_segment.coordinate1, false)
            const to = _editorMap.fromCoordinate(_segment.coordinate2, false)
            return Math.hypot(from.x - to.x, from.y - to.y)
        }
        anchorPoint.x: sourceItem.width / 2
        anchorPoint.y: sourceItem.height / 2
        z: Zelvaro.zOrderMapItems + 1
        sourceItem: ZVRButton {
            objectName: "planView_splitIndicator"
            text: "+"
            visible: !!_splitIndicator._segment && _root.editingLayer === PlanEditLayers.mission
                     && _splitIndicator._legPixels > (width + ScreenTools.defaultFontPixelHeight * 2) * 2
            onClicked: _root._missionController.insertSimpleMissionItem(
                           Logic.roundCoordinate(_splitIndicator.coordinate),
                           _root._missionController.currentPlanViewVIIndex, true)
        }
        Component.onCompleted: _editorMap.addMapItem(_splitIndicator)
    }

    // The tool strip: mission layer only.
    ColumnLayout {
        id: _toolStrip
        objectName: "planView_toolStrip"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: ScreenTools.defaultFontPixelWidth
        visible: _root.editingLayer === PlanEditLayers.mission
        spacing: ScreenTools.defaultFontPixelHeight / 4

        ZVRButton {
            objectName: "planTool_takeoff"
            Layout.fillWidth: true
            text: qsTr("Takeoff")
            visible: !_root._isRover
            enabled: _root._missionController.isInsertTakeoffValid
            onClicked: { _root.clearClickModes(); _root.insertTakeoff() }
        }
        ZVRButton {
            id: _patternButton
            objectName: "planTool_pattern"
            Layout.fillWidth: true
            readonly property var _patterns: _root._missionController.complexMissionItems
            text: _patterns.length === 1 ? _patterns[0].translatedName : qsTr("Pattern")
            enabled: _root._missionController.flyThroughCommandsAllowed
            onClicked: {
                _root.clearClickModes()
                if (_patterns.length === 1) {
                    _root.insertComplex(_patterns[0].canonicalName)
                } else {
                    _patternMenu.popup()
                }
            }
            ZVRMenu {
                id: _patternMenu
                objectName: "planTool_patternMenu"
                title: qsTr("Create complex pattern:")
                // A popup menu draws no title of its own.
                ZVRMenuItem {
                    objectName: "planTool_patternHeading"
                    text: _patternMenu.title
                    enabled: false
                    font.bold: true
                }
                Repeater {
                    model: _patternButton._patterns
                    ZVRMenuItem {
                        objectName: "planTool_pattern_" + modelData.canonicalName
                        text: modelData.translatedName
                        onTriggered: _root.insertComplex(modelData.canonicalName)
                    }
                }
            }
        }
        ZVRButton {
            objectName: "planTool_waypoint"
            Layout.fillWidth: true
            text: qsTr("Waypoint")
            checkable: true
            checked: _root.addWaypointOnClick
            enabled: _root._missionController.flyThroughCommandsAllowed
            onClicked: _root.setAddWaypointOnClick(!_root.addWaypointOnClick)
        }
        ZVRButton {
            objectName: "planTool_roi"
            Layout.fillWidth: true
            text: _root._missionController.isROIActive ? qsTr("Cancel ROI") : qsTr("ROI")
            checkable: true
            checked: _root.addROIOnClick
            visible: _root._roiSupported
            enabled: _root._missionController.isInsertROIValid
            onClicked: _root.setAddROIOnClick(!_root.addROIOnClick)
        }
        // A grey Land says why when pointed at or pressed.
        Item {
            Layout.fillWidth: true
            implicitWidth: _landButton.implicitWidth
            implicitHeight: _landButton.implicitHeight

            ZVRButton {
                id: _landButton
                objectName: "planTool_land"
                anchors.fill: parent
                text: _root.landLabel
                enabled: _root._missionController.isInsertLandValid
                onClicked: { _root.clearClickModes(); _root.insertLand() }
            }
            MouseArea {
                id: _landReasonArea
                anchors.fill: parent
                enabled: !_landButton.enabled && _landReason.text !== ""
                hoverEnabled: true
                property bool pressedLately: false
                onPressed: { pressedLately = true; _landReasonTimer.restart() }
                onEnabledChanged: pressedLately = false
                Timer {
                    id: _landReasonTimer
                    interval: 5000
                    onTriggered: _landReasonArea.pressedLately = false
                }
            }
            ToolTip {
                id: _landReason
                objectName: "planTool_landReason"
                parent: _landButton
                x: parent.width + ScreenTools.defaultFontPixelWidth / 2
                y: (parent.height - height) / 2
                width: Math.min(implicitWidth, ScreenTools.defaultFontPixelWidth * 40)
                text: _root._missionController.insertLandInvalidReason
                visible: _landReasonArea.enabled && (_landReasonArea.containsMouse || _landReasonArea.pressedLately)
            }
        }
        ZVRButton {
            objectName: "planTool_stats"
            Layout.fillWidth: true
            text: qsTr("Stats")
            visible: _root.statusStripHidden && _root._showMissionStatusOption
            onClicked: _root.statusStripHidden = false
        }
    }

    CenterMapDropButton {
        objectName: "planView_centerMap"
        topMargin: 0
        anchors.left: _toolStrip.visible ? _toolStrip.right : parent.left
        anchors.top: parent.top
        anchors.margins: ScreenTools.defaultFontPixelWidth
        map: _editorMap
        mapFitViewport: _root._mapFitViewport
        usePlannedHomePosition: true
        missionController: _root._missionController
        geoFenceController: _root._geoFenceController
        rallyPointController: _root._rallyPointController
    }

    PlanEditToolbar {
        id: _planEditToolbar
        x: _editorMap.centerViewport.x
        y: _editorMap.centerViewport.y + ScreenTools.defaultFontPixelHeight / 2
        width: _editorMap.centerViewport.width
    }

    // Asked when an ROI click lands while an ROI is already active.
    Rectangle {
        objectName: "planView_roiPanel"
        visible: _root.roiPanelVisible
        anchors.centerIn: parent
        width: _roiColumn.width + ScreenTools.defaultFontPixelWidth * 2
        height: _roiColumn.height + ScreenTools.defaultFontPixelHeight
        color: Zelvaro.globalPalette.window
        radius: ScreenTools.defaultFontPixelHeight / 4
        ColumnLayout {
            id: _roiColumn
            anchors.centerIn: parent
            ZVRButton {
                objectName: "planView_insertROI"
                text: qsTr("Insert ROI")
                onClicked: _root.insertROI(_root.roiPanelCoordinate)
            }
            ZVRButton {
                objectName: "planView_insertCancelROI"
                text: qsTr("Insert Cancel ROI")
                onClicked: _root.insertCancelROI()
            }
        }
    }

    // The layer switcher.
    Rectangle {
        id: _layerSwitcher
        objectName: "planView_layerSwitcher"
        anchors.right: _rightPanel.left
        anchors.top: parent.top
        anchors.margins: ScreenTools.defaultFontPixelWidth
        visible: !_root._templateMode
        width: _layerColumn.width + ScreenTools.defaultFontPixelWidth
        height: _layerColumn.height + ScreenTools.defaultFontPixelWidth
        color: Zelvaro.globalPalette.window
        radius: ScreenTools.defaultFontPixelHeight / 4

        // Never collapses under the pointer: the row about to be clicked would leave the map
        // there to take the click (a rally point where "Mission" was).
        Timer {
            id: _collapseTimer
            objectName: "planView_layerCollapseTimer"
            interval: 5000
            running: _root.layerSwitcherExpanded && !_layerHover.hovered
            onTriggered: _root.layerSwitcherExpanded = false
        }
        HoverHandler {
            id: _layerHover
        }

        // A press between or beside its buttons stays here: on the map it would add a rally point.
        MouseArea {
            anchors.fill: parent
            preventStealing: true
        }

        ColumnLayout {
            id: _layerColumn
            anchors.centerIn: parent
            ZVRButton {
                objectName: "planView_currentLayer"
                Layout.fillWidth: true
                iconSource: PlanEditLayers.layerInfo(_root.editingLayer).icon
                text: _root.layerSwitcherExpanded ? PlanEditLayers.layerInfo(_root.editingLayer).name : ""
                onClicked: _root.layerSwitcherExpanded = !_root.layerSwitcherExpanded
            }
            Repeater {
                model: _root.layerSwitcherExpanded ? Logic.otherLayers(PlanEditLayers.layers, _root.editingLayer) : []
                ZVRButton {
                    objectName: "planView_layer_" + modelData.layer
                    Layout.fillWidth: true
                    iconSource: modelData.icon
                    text: modelData.name
                    onClicked: _root.selectLayer(modelData.layer)
                }
            }
        }
    }

    PlanViewRightPanel {
        id: _rightPanel
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: _statusStrip.visible ? _statusStrip.top : parent.bottom
        width: _root.editorPanelOpen ? Math.min(parent.width / 3, ScreenTools.defaultFontPixelWidth * 45) : 0
        planView: _root
        planMasterController: _planMasterController
        editorMap: _editorMap
    }

    // The side tab that opens and closes the editor panel.
    ZVRButton {
        objectName: "planView_panelTab"
        anchors.right: _rightPanel.left
        anchors.verticalCenter: _rightPanel.verticalCenter
        text: _root.editorPanelOpen ? ">" : "<"
        onClicked: _root.editorPanelOpen = !_root.editorPanelOpen
    }

    // The status strip: terrain profile or statistics.
    Rectangle {
        id: _statusStrip
        objectName: "planView_statusStrip"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        // The terrain profile needs the taller strip for its height labels.
        height: ScreenTools.defaultFontPixelHeight * (showTerrain ? 10 : 7)
        visible: _root.statusStripVisible
        color: Qt.rgba(Zelvaro.globalPalette.window.r, Zelvaro.globalPalette.window.g,
                       Zelvaro.globalPalette.window.b, 0.85)
        property bool showTerrain: false

        RowLayout {
            anchors.fill: parent
            anchors.margins: ScreenTools.defaultFontPixelWidth / 2
            ColumnLayout {
                Layout.fillHeight: true
                ZVRButton {
                    objectName: "planView_showTerrain"
                    text: qsTr("Terrain")
                    checkable: true
                    checked: _statusStrip.showTerrain
                    onClicked: _statusStrip.showTerrain = true
                }
                ZVRButton {
                    objectName: "planView_showStats"
                    text: qsTr("Stats")
                    checkable: true
                    checked: !_statusStrip.showTerrain
                    onClicked: _statusStrip.showTerrain = false
                }
                ZVRButton {
                    objectName: "planView_hideStatus"
                    text: qsTr("Hide")
                    onClicked: _root.statusStripHidden = true
                }
            }
            MissionStats {
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: !_statusStrip.showTerrain
                missionController: _root._missionController
            }
            Loader {
                Layout.fillWidth: true
                Layout.fillHeight: true
                active: _statusStrip.showTerrain && _statusStrip.visible
                visible: active
                sourceComponent: TerrainStatus {
                    missionController: _root._missionController
                }
            }
        }
    }

    PlanMessageDialog {
        id: _messageDialog
    }

    Dialog {
        id: _vehicleChangePrompt
        objectName: "planView_vehicleChangePrompt"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        closePolicy: Popup.NoAutoClose
        onClosed: _root.promptShowing = false
        // Our labels are drawn in the application's text colour, so the frame is ours too.
        background: Rectangle {
            color: _promptPalette.window
            border.color: _promptPalette.windowShadeLight
            border.width: 1
        }
        header: ZVRLabel {
            objectName: "planView_vehicleChangePromptTitle"
            text: _vehicleChangePrompt.title
            font.bold: true
            padding: ScreenTools.defaultFontPixelHeight / 2
        }
        ZVRPalette { id: _promptPalette; colorGroupEnabled: true }
        ColumnLayout {
            ZVRLabel {
                id: _vehicleChangePromptText
                Layout.maximumWidth: ScreenTools.defaultFontPixelWidth * 50
                wrapMode: Text.WordWrap
            }
            ZVRButton {
                id: _vehicleChangeLoad
                objectName: "planView_vehicleChangeLoad"
                onClicked: {
                    _planMasterController.showPlanFromManagerVehicle()
                    _vehicleChangePrompt.close()
                }
            }
            ZVRButton {
                id: _vehicleChangeKeep
                objectName: "planView_vehicleChangeKeep"
                onClicked: _vehicleChangePrompt.close()
            }
        }
    }
}
