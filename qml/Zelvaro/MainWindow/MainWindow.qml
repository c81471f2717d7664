import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import QtPositioning

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FlightMap
import Zelvaro.FlyView
import Zelvaro.PlanView
import Zelvaro.Toolbar
import ZVR.Location

ApplicationWindow {
    id: mainWindow
    visible: true
    minimumWidth: ScreenTools.defaultFontPixelWidth * 40
    minimumHeight: ScreenTools.defaultFontPixelHeight * 20
    title: Zelvaro.appName
    color: Zelvaro.globalPalette.window

    readonly property bool flyViewActive: flyView.visible && !toolDrawer.visible
    property bool suppressCriticalVehicleMessages: false

    // True once the close checks have passed; a quit request then really quits.
    property bool _forceClose: false
    property int _closeChecksToSkip: 0
    property bool _reentrantCloseGuard: false
    property var _inPanelAnalyzePage: null

    readonly property int _skipUnsavedMissionCheckMask: 0x01
    readonly property int _skipPendingParameterWritesCheckMask: 0x02
    readonly property int _skipActiveConnectionsCheckMask: 0x04

    // The view menu's own `mainWindow` property would hide this window's id inside it.
    readonly property var _thisWindow: mainWindow

    // Set while the window's own closing handler runs, so finishing does not close twice.
    property bool _inClosingHandler: false

    property var _firstRunPromptIds: []
    property int _firstRunPromptIndex: 0
    property var _currentFirstRunPrompt: null

    readonly property QtObject globals: QtObject {
        readonly property var activeVehicle: Zelvaro.multiVehicleManager.activeVehicle ?? null
        readonly property real defaultTextHeight: ScreenTools.defaultFontPixelHeight
        readonly property real defaultTextWidth: ScreenTools.defaultFontPixelWidth
        readonly property var planMasterControllerFlyView: flyView.planController
        readonly property var guidedControllerFlyView: flyView.guidedController
        property int validationErrorCount: 0
        property string navigationBlockedReason: ""
        property bool commingFromRIDIndicator: false
    }

    signal armVehicleRequest
    signal forceArmVehicleRequest
    signal disarmVehicleRequest
    signal vtolTransitionToFwdFlightRequest
    signal vtolTransitionToMRFlightRequest
    signal showPreFlightChecklistIfNeeded

    ZVRPalette { id: _palette; colorGroupEnabled: true }

    MainWindowSavedState { window: mainWindow }

    Component.onCompleted: {
        const ids = Zelvaro.corePlugin.firstRunPromptsToShow()
        _firstRunPromptIds = ids ? ids : []
        _showNextFirstRunPrompt()
        _askCredentialFileConsent()
    }

    // A prompt still open is closed as the window goes; the chain must not go on then.
    Component.onDestruction: _stopFirstRunPromptChain()

    // ---- First-run prompts

    function _showNextFirstRunPrompt() {
        // A prompt closed while the window is torn down finds the list gone.
        while (_firstRunPromptIds && _firstRunPromptIndex < _firstRunPromptIds.length) {
            const id = _firstRunPromptIds[_firstRunPromptIndex++]
            const resource = Zelvaro.corePlugin.firstRunPromptResource(id)
            // An id without a resource cannot be shown; the next one still can.
            if (resource === "") {
                continue
            }
            const component = Qt.createComponent(resource)
            // A prompt this build does not ship is skipped, not fatal.
            if (component.status !== Component.Ready) {
                continue
            }
            _currentFirstRunPrompt = component.createObject(mainWindow)
            if (!_currentFirstRunPrompt) {
                continue
            }
            _currentFirstRunPrompt.closed.connect(_showNextFirstRunPrompt)
            _currentFirstRunPrompt.open()
            return
        }
        _currentFirstRunPrompt = null
        showPreFlightChecklistIfNeeded()
    }

    function _stopFirstRunPromptChain() {
        if (_currentFirstRunPrompt) {
            _currentFirstRunPrompt.closed.disconnect(_showNextFirstRunPrompt)
            _currentFirstRunPrompt = null
        }
    }

    // ---- View switching

    function allowViewSwitch(previousValidationErrorCount = 0, showErrorOnDisallow = true) {
        if (globals.navigationBlockedReason !== "") {
            if (showErrorOnDisallow) {
                validationToast.text = globals.navigationBlockedReason
                validationToast.open()
            }
            return false
        }
        const focusItem = mainWindow.activeFocusItem
        if (focusItem && focusItem.fact !== undefined && typeof focusItem.editingFinished === "function") {
            focusItem.editingFinished()
        }
        const allowed = globals.validationErrorCount <= previousValidationErrorCount
        if (!allowed && showErrorOnDisallow) {
            validationToast.text = qsTr("Please correct the invalid value before continuing")
            validationToast.open()
        }
        return allowed
    }

    function showFlyView() {
        flyView.visible = true
        planView.visible = false
        toolDrawer.visible = false
    }

    function showPlanView() {
        planView.load()
        flyView.visible = false
        planView.visible = true
        toolDrawer.visible = false
    }

    // A title given as a function follows a change of language while the tool is open.
    function showTool(toolTitle, toolSource, toolIcon) {
        toolDrawer.backIcon = flyView.visible ? "/qmlimages/PaperPlane.svg" : "/qmlimages/Plan.svg"
        toolDrawer.toolTitle = typeof toolTitle === "function" ? Qt.binding(toolTitle) : toolTitle
        toolDrawer.toolSource = toolSource
        toolDrawer.toolIcon = toolIcon
        toolDrawer.visible = true
    }

    function showAnalyzeTool() {
        showTool(() => qsTr("Analyze Tools"), "qrc:/qml/Zelvaro/AnalyzeView/AnalyzeView.qml", "/qmlimages/Analyze.svg")
    }

    function showVehicleConfig() {
        showTool(() => qsTr("Vehicle Configuration"), "qrc:/qml/Zelvaro/VehicleSetup/VehicleConfigView.qml", "/qmlimages/Gears.svg")
    }

    function showVehicleConfigParametersPage() {
        showVehicleConfig()
        if (toolDrawerLoader.item && toolDrawerLoader.item.showParametersPanel) {
            toolDrawerLoader.item.showParametersPanel()
        }
    }

    function showKnownVehicleComponentConfigPage(knownVehicleComponent) {
        showVehicleConfig()
        const vehicle = globals.activeVehicle
        if (!vehicle || !vehicle.autopilotPlugin) {
            return
        }
        const component = vehicle.autopilotPlugin.findKnownVehicleComponent(knownVehicleComponent)
        if (component && toolDrawerLoader.item && toolDrawerLoader.item.showVehicleComponentPanel) {
            toolDrawerLoader.item.showVehicleComponentPanel(component)
        }
    }

    function showSettingsTool(settingsPage = "") {
        showTool(() => qsTr("Application Settings"), "qrc:/qml/Zelvaro/Controls/AppSettings.qml", "/res/ZVRLogoWhite")
        if (settingsPage !== "" && toolDrawerLoader.item && toolDrawerLoader.item.showSettingsPage) {
            toolDrawerLoader.item.showSettingsPage(settingsPage)
        }
    }

    function showToolSelectDialog() {
        if (allowViewSwitch()) {
            showIndicatorDrawer(viewSelectComponent, null)
        }
    }

    // ---- Messages

    Component { id: appUpdateDialogComponent; AppUpdateDialog {} }

    function showAppUpdateDialog() {
        const dialog = appUpdateDialogComponent.createObject(mainWindow)
        if (dialog) {
            dialog.open()
        }
        return dialog
    }

    Component { id: simpleMessageDialogComponent; ZVRSimpleMessageDialog {} }

    function _showMessageDialogWorker(owner, dialogTitle, dialogText, buttons = Dialog.Ok, acceptFunction = null,
                                      closeFunction = null, bypassNavigationCheck = false) {
        const dialog = simpleMessageDialogComponent.createObject(owner ? owner : mainWindow, {
            title: dialogTitle,
            text: dialogText,
            buttons: buttons,
            acceptFunction: acceptFunction,
            closeFunction: closeFunction,
            bypassNavigationCheck: bypassNavigationCheck
        })
        if (dialog) {
            dialog.open()
        }
        return dialog
    }

    // Returns the dialog: the application adds further messages of the same title to it.
    // It tells why something just failed, so it stays above a dialog opened after it (a save
    // dialog opened again after a failed save would else hide the reason).
    function _showMessageDialog(dialogTitle, dialogText) {
        const dialog = _showMessageDialogWorker(mainWindow, dialogTitle, dialogText)
        if (dialog) {
            dialog.z = _appMessageZ
        }
        return dialog
    }
    readonly property real _appMessageZ: 100

    function _showRebootVehicleDialog(dialogTitle, dialogText) {
        _showMessageDialogWorker(mainWindow, dialogTitle, dialogText + " " + qsTr("Click Ok to reboot the vehicle now."),
                                 Dialog.Ok | Dialog.Cancel, function() {
                                     if (globals.activeVehicle) {
                                         globals.activeVehicle.rebootVehicle()
                                     }
                                 })
    }

    // ---- Secrets without an OS key store: asked once where they may be kept

    property var _credentialConsentDialog: null

    function _askCredentialFileConsent() {
        const credentials = Zelvaro.credentialStore
        if (!credentials || !credentials.fileConsentNeeded || _credentialConsentDialog) {
            return
        }
        _credentialConsentDialog = _showMessageDialogWorker(mainWindow, qsTr("Saving Passwords and Keys"),
            _credentialConsentText(credentials),
            Dialog.Yes | Dialog.No,
            function() { credentials.setFileConsent(1) }, // the file
            function() {
                // Also when "session only" was the answer before: secrets saved earlier wait for it.
                if (credentials.fileConsent !== 1) {
                    credentials.setFileConsent(2) // this session only
                }
                mainWindow._credentialConsentDialog = null
            })
    }

    // Counts the secrets saved earlier as told: the text must be shown.
    function _credentialConsentText(credentials) {
        let text = qsTr("This computer has no key store for passwords and signing keys. They can be saved in the file %1, which only your user account can read, but which is not encrypted. Click Yes to save them there, or No to keep them for this session only; they are then forgotten when the program closes.").arg(credentials.fallbackFilePath)
        const saved = credentials.savedSecretsToForget()
        if (saved > 0) {
            text += " " + qsTr("Passwords and keys saved earlier (%1) are among them: No removes them from where they were saved, and they are forgotten too.").arg(saved)
        }
        return text
    }

    Connections {
        target: Zelvaro.credentialStore
        function onFileConsentNeededChanged() { mainWindow._askCredentialFileConsent() }
        // One saved earlier came in while the question is open: it says so too.
        function onSavedSecretsChanged() {
            if (mainWindow._credentialConsentDialog) {
                mainWindow._credentialConsentDialog.text = mainWindow._credentialConsentText(Zelvaro.credentialStore)
            }
        }
    }

    Connections {
        target: Zelvaro
        function onShowMessageDialogRequested(owner, title, text, buttons, acceptFunction, closeFunction) {
            mainWindow._showMessageDialogWorker(owner, title, text, buttons, acceptFunction, closeFunction)
        }
    }

    // ---- Close protocol

    onClosing: (close) => {
        if (_forceClose) {
            return
        }
        if (_reentrantCloseGuard) {
            close.accepted = false
            return
        }
        _closeChecksToSkip = 0
        _inClosingHandler = true
        close.accepted = performCloseChecks()
        _inClosingHandler = false
    }

    function _askToClose(mask, dialogTitle, dialogText) {
        _reentrantCloseGuard = true
        let answeredYes = false
        _showMessageDialogWorker(mainWindow, dialogTitle, dialogText, Dialog.Yes | Dialog.No,
                                 function() {
                                     answeredYes = true
                                     _closeChecksToSkip |= mask
                                     _reentrantCloseGuard = false
                                     performCloseChecks()
                                 },
                                 function() {
                                     if (!answeredYes) {
                                         _reentrantCloseGuard = false
                                     }
                                 },
                                 true)
    }

    function _unsavedMission() {
        const controller = planView.planMasterController
        return controller ? (controller.dirtyForSave && (controller.dirtyForUpload || !globals.activeVehicle)) : false
    }

    function _pendingParameterWrites() {
        const vehicles = Zelvaro.multiVehicleManager.vehicles
        const count = vehicles ? vehicles.count : 0
        for (let i = 0; i < count; i++) {
            const vehicle = vehicles.get(i)
            if (vehicle && vehicle.parameterManager && vehicle.parameterManager.pendingWrites) {
                return true
            }
        }
        return false
    }

    function performCloseChecks() {
        if (!(_closeChecksToSkip & _skipUnsavedMissionCheckMask) && _unsavedMission()) {
            _askToClose(_skipUnsavedMissionCheckMask, qsTr("Unsaved Mission"),
                        qsTr("You have a mission edit in progress which has not been saved/uploaded. If you close you will lose changes. Are you sure you want to close?"))
            return false
        }
        if (!(_closeChecksToSkip & _skipPendingParameterWritesCheckMask) && _pendingParameterWrites()) {
            _askToClose(_skipPendingParameterWritesCheckMask, qsTr("Pending Parameter Updates"),
                        qsTr("You have pending parameter updates to a vehicle. If you close you will lose changes. Are you sure you want to close?"))
            return false
        }
        if (!(_closeChecksToSkip & _skipActiveConnectionsCheckMask) && globals.activeVehicle) {
            _askToClose(_skipActiveConnectionsCheckMask, qsTr("Active Vehicle Connections"),
                        qsTr("There are still active connections to vehicles. Are you sure you want to exit?"))
            return false
        }
        finishCloseProcess()
        return true
    }

    function finishCloseProcess() {
        _forceClose = true
        _stopFirstRunPromptChain()
        Zelvaro.linkManager.shutdown()
        Zelvaro.videoManager.stopVideo()
        // Inside the closing handler the accepted close finishes the job.
        if (!_inClosingHandler) {
            mainWindow.close()
        }
    }

    // ---- Critical vehicle message

    // The application hands over the vehicle's text already escaped for rich text.
    function showCriticalVehicleMessage(message) {
        if (suppressCriticalVehicleMessages) {
            return
        }
        if (criticalVehicleMessage.shown || Zelvaro.videoManager.fullScreen) {
            criticalVehicleMessage.additionalErrors = true
            return
        }
        criticalVehicleMessage.message = message
        criticalVehicleMessage.additionalErrors = false
        criticalVehicleMessage.open()
    }

    // ---- Indicator drawer

    function showIndicatorDrawer(drawerComponent, indicatorItem) {
        indicatorDrawer.sourceComponent = drawerComponent
        indicatorDrawer.indicatorItem = indicatorItem
        indicatorDrawer.open()
    }

    function closeIndicatorDrawer() {
        indicatorDrawer.close()
    }

    // ---- Analysis pages

    function createAnalyzePage(source) {
        destroyInPanelAnalyzePage()
        const component = Qt.createComponent(source)
        if (component.status !== Component.Ready) {
            console.warn("createAnalyzePage failed source:", source, "errorString:", component.errorString())
            return null
        }
        // The main window as parent lets a popped-out page outlive the analysis view.
        _inPanelAnalyzePage = component.createObject(mainWindow)
        return _inPanelAnalyzePage
    }

    function destroyInPanelAnalyzePage() {
        if (_inPanelAnalyzePage) {
            _inPanelAnalyzePage.destroy()
            _inPanelAnalyzePage = null
        }
    }

    function analyzePageMovedToPopup() {
        _inPanelAnalyzePage = null
    }

    Component {
        id: analyzeWindowComponent
        Window {
            id: _analyzeWindow
            width: ScreenTools.defaultFontPixelWidth * 100
            height: ScreenTools.defaultFontPixelHeight * 40
            color: Zelvaro.globalPalette.window
            visible: true

            property string pageSource
            property bool requiresVehicle: false
            property var existingItem: null

            Component.onCompleted: {
                if (existingItem) {
                    existingItem.parent = _analyzeWindow.contentItem
                    existingItem.anchors.fill = _analyzeWindow.contentItem
                    existingItem.poppedOut = true
                    existingItem.visible = true
                } else {
                    _analyzeLoader.source = pageSource
                }
            }

            Loader {
                id: _analyzeLoader
                anchors.fill: parent
                onLoaded: item.poppedOut = true
            }

            Connections {
                target: Zelvaro.multiVehicleManager
                ignoreUnknownSignals: true
                function onActiveVehicleChanged() {
                    if (_analyzeWindow.requiresVehicle) {
                        _analyzeWindow.close()
                    }
                }
            }

            onClosing: {
                visible = false
                if (existingItem) {
                    existingItem.destroy()
                    existingItem = null
                }
                _analyzeLoader.source = ""
                Qt.callLater(_analyzeWindow.destroy)
            }
        }
    }

    function createWindowedAnalyzePage(title, source, requiresVehicle, existingItem) {
        return analyzeWindowComponent.createObject(null, {
            title: title,
            pageSource: source,
            requiresVehicle: requiresVehicle,
            existingItem: existingItem ? existingItem : null
        })
    }

    // ---- Advanced mode and touch areas

    function _showTouchAreasMessage() {
        _showMessageDialogWorker(mainWindow, qsTr("Debug Touch Areas"), qsTr("Touch Area display toggled"))
    }

    function _showAdvancedModeOnMessage() {
        _showMessageDialogWorker(mainWindow, qsTr("Advanced Mode"), Zelvaro.corePlugin.showAdvancedUIMessage,
                                 Dialog.Yes | Dialog.No, function() { Zelvaro.corePlugin.showAdvancedUI = true })
    }

    function _showAdvancedModeOffMessage() {
        _showMessageDialogWorker(mainWindow, qsTr("Advanced Mode"), qsTr("Turn off Advanced Mode?"),
                                 Dialog.Yes | Dialog.No, function() { Zelvaro.corePlugin.showAdvancedUI = false })
    }

    // ---- Content

    // The view's own toolbar (the fly view's with status and guided actions, the plan view's,
    // or a tool's with the logo and title), under it a vehicle's critical message and the
    // update conditions the user has to act on.
    header: Column {
        Item {
            id: toolbar
            objectName: "mainToolbar"
            width: parent.width
            height: ScreenTools.toolbarHeight
            // Full-screen video takes the whole window.
            visible: !toolDrawer.visible && !(flyView.visible && flyView.videoFullScreen)

            FlyViewToolBar {
                id: flyViewToolBar
                anchors.left: parent.left
                anchors.right: parent.right
                visible: flyView.visible
                mainWindow: mainWindow
                guidedController: flyView.guidedController
                guidedValueSlider: flyView.guidedValueSlider
            }

            // Made with the plan view, the first time it is shown.
            Loader {
                anchors.left: parent.left
                anchors.right: parent.right
                active: planView.loaded
                visible: planView.visible
                sourceComponent: PlanViewToolBar {
                    // Inside a component the toolbar's own property would hide the window's id.
                    mainWindow: _thisWindow
                    planMasterController: planView.planMasterController
                    showRallyPointsHelp: planView.editingLayer === PlanEditLayers.rallyPoints
                    // Any toolbar press ends clicking waypoints or ROIs into the map.
                    onToolbarButtonClicked: planView.clearClickModes()
                    onPlanFileLoaded: planView.fitToPlan()
                }
            }
        }

        Rectangle {
            id: toolDrawerToolbar
            width: parent.width
            height: ScreenTools.toolbarHeight
            visible: toolDrawer.visible
            color: Zelvaro.globalPalette.toolbarBackground

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: ScreenTools.defaultFontPixelWidth
                spacing: ScreenTools.defaultFontPixelWidth

                ZVRToolBarButton {
                    objectName: "toolbar_zvrLogo"
                    Layout.fillHeight: true
                    logo: true
                    icon.source: "/res/ZVRLogoFull.svg"
                    onClicked: mainWindow.showToolSelectDialog()
                }
                ZVRLabel {
                    objectName: "toolDrawerTitle"
                    Layout.fillWidth: true
                    text: toolDrawer.toolTitle
                    font.pointSize: ScreenTools.largeFontPointSize
                    elide: Text.ElideRight
                }
            }
        }

        // Under whichever toolbar shows; the page below moves down for it.
        CriticalVehicleMessage {
            id: criticalVehicleMessage
            width: parent.width
            height: implicitHeight
            // Full-screen video shows nothing over the picture.
            visible: shown && !(flyView.visible && flyView.videoFullScreen && !toolDrawer.visible)
            onShowAllRequested: {
                if (flyView.dropMainStatusIndicator) {
                    flyView.dropMainStatusIndicator()
                }
            }
            onAcknowledged: {
                if (globals.activeVehicle) {
                    globals.activeVehicle.resetErrorLevelMessages()
                }
            }
        }

        AppUpdateBanner {
            id: appUpdateBanner
            objectName: "appUpdateBanner"
            width: parent.width
            onDetailsRequested: mainWindow.showAppUpdateDialog()
        }
    }

    // Shown while the fly-view setting asks for it; starting a replay anywhere sets it.
    footer: LogReplayStatusBar {
        id: logReplayStatusBar
        objectName: "logReplayStatusBar"
    }

    FlyView {
        id: flyView
        objectName: "mainView_fly"
        anchors.fill: parent
        toolbar: flyViewToolBar

        function dropMainStatusIndicator() {
            flyViewToolBar.dropMainStatusIndicatorTool()
        }

        Connections {
            target: mainWindow
            function onArmVehicleRequest() { flyView.guidedController.armVehicleRequest() }
            function onForceArmVehicleRequest() { flyView.guidedController.forceArmVehicleRequest() }
            function onDisarmVehicleRequest() { flyView.guidedController.disarmVehicleRequest() }
        }
    }

    // The plan view, with its own map and plan, is made the first time it is shown and then
    // kept: the first frame does not wait for a page it does not show. It is made while still
    // hidden, so it takes the fly view's map position on showing, as it always did.
    Item {
        id: planView
        objectName: "mainView_plan"
        anchors.fill: parent
        visible: false

        readonly property bool loaded: _planViewLoader.item !== null
        readonly property var planMasterController: loaded ? _planViewLoader.item.planMasterController : null
        readonly property int editingLayer: loaded ? _planViewLoader.item.editingLayer : PlanEditLayers.mission

        function load() {
            _planViewLoader.active = true
        }
        function clearClickModes() {
            if (loaded) {
                _planViewLoader.item.clearClickModes()
            }
        }
        function fitToPlan() {
            if (loaded) {
                _planViewLoader.item.fitToPlan()
            }
        }

        // By address, not by type: a type named here would have its whole page tree loaded
        // with the window.
        Loader {
            id: _planViewLoader
            anchors.fill: parent
            active: false
            source: "qrc:/qml/Zelvaro/PlanView/PlanView.qml"
        }
    }

    Rectangle {
        id: toolDrawer
        objectName: "mainView_toolDrawer"
        anchors.fill: parent
        visible: false
        color: Zelvaro.globalPalette.window
        z: 1

        property string backIcon
        property string toolTitle
        property string toolSource
        property string toolIcon

        // Keeps clicks from reaching the views below.
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            preventStealing: true
            onWheel: (wheel) => { wheel.accepted = true }
        }

        Loader {
            id: toolDrawerLoader
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            // A tool whose page does not load leaves the loader empty and says why below.
            property string loadError
            sourceComponent: {
                if (!toolDrawer.visible || toolDrawer.toolSource === "") {
                    return null
                }
                const component = Qt.createComponent(toolDrawer.toolSource)
                const ready = component.status === Component.Ready
                loadError = ready ? "" : component.errorString()
                if (!ready) {
                    console.warn("Tool page", toolDrawer.toolSource, "does not load:", loadError)
                }
                return ready ? component : null
            }
        }

        ZVRLabel {
            objectName: "toolDrawerLoadError"
            anchors.left: toolDrawerLoader.left
            anchors.right: toolDrawerLoader.right
            anchors.verticalCenter: toolDrawerLoader.verticalCenter
            anchors.margins: ScreenTools.defaultFontPixelWidth * 2
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            visible: toolDrawerLoader.sourceComponent === null && toolDrawerLoader.loadError !== ""
            text: qsTr("%1 could not be opened: %2").arg(toolDrawer.toolTitle).arg(toolDrawerLoader.loadError)
            textFormat: Text.PlainText
        }
    }

    Component {
        id: viewSelectComponent
        SelectViewDropdown { mainWindow: _thisWindow }
    }

    Popup {
        id: indicatorDrawer
        modal: true
        // Escape reaches a popup only while it has the focus.
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        padding: _margin * 2
        // Placed in the window, not under the header: the header grows by the messages under
        // the toolbar, and the menu must open at one place.
        parent: Overlay.overlay
        y: ScreenTools.toolbarHeight + _margin

        property var sourceComponent: null
        property var indicatorItem: null
        property bool expanded: false

        readonly property real _margin: ScreenTools.defaultFontPixelHeight / 4
        readonly property real _contentWidth: drawerLoader.item ? drawerLoader.item.implicitWidth : 0

        x: {
            if (!indicatorItem) {
                return _margin
            }
            const center = indicatorItem.mapToItem(null, indicatorItem.width / 2, 0).x
            const maxX = mainWindow.width - _contentWidth - _margin - padding * 2 - ScreenTools.defaultFontPixelHeight / 2
            return Math.max(_margin, Math.min(center - _contentWidth / 2, maxX))
        }
        width: Math.min(implicitWidth, mainWindow.width - _margin * 2)
        height: Math.min(implicitHeight, mainWindow.height - ScreenTools.toolbarHeight - _margin * 2)

        onAboutToShow: expanded = false
        onClosed: {
            expanded = false
            indicatorItem = null
        }

        background: Rectangle {
            color: Qt.rgba(Zelvaro.globalPalette.window.r, Zelvaro.globalPalette.window.g, Zelvaro.globalPalette.window.b, 0.85)
            radius: indicatorDrawer._margin
        }

        contentItem: Flickable {
            id: drawerFlickable
            objectName: "indicatorDrawerFlickable"
            implicitWidth: drawerLoader.item ? drawerLoader.item.implicitWidth : 0
            implicitHeight: drawerLoader.item ? drawerLoader.item.implicitHeight : 0
            contentWidth: implicitWidth
            contentHeight: implicitHeight
            clip: true
            Loader {
                id: drawerLoader
                objectName: "indicatorDrawerLoader"
                sourceComponent: indicatorDrawer.opened || indicatorDrawer.visible ? indicatorDrawer.sourceComponent : null
                onLoaded: {
                    // Every page opens at its top: the scroll position is the drawer's, and a
                    // page scrolled before would show the next one shifted by as much.
                    drawerFlickable.contentX = 0
                    drawerFlickable.contentY = 0
                    if (item.expanded !== undefined) {
                        item.expanded = Qt.binding(function() { return indicatorDrawer.expanded })
                    }
                    if (item.drawer !== undefined) {
                        item.drawer = indicatorDrawer
                    }
                }
            }
        }

        // On the popup's own item: declared plainly it would land in the scrolled, clipped
        // content at its top-left corner, over the page's first control.
        Rectangle {
            objectName: "indicatorDrawer_expand"
            parent: indicatorDrawer.background ? indicatorDrawer.background.parent : null
            z: 1
            x: parent ? parent.width - width / 2 : 0
            y: -height / 2
            width: ScreenTools.largeFontPixelHeight
            height: width
            radius: width / 2
            color: _palette.button
            border.color: _palette.buttonText
            visible: drawerLoader.item && drawerLoader.item._showExpand === true && !indicatorDrawer.expanded
            ZVRLabel {
                anchors.centerIn: parent
                text: ">"
                color: _palette.buttonText
            }
            MouseArea {
                anchors.fill: parent
                onClicked: indicatorDrawer.expanded = true
            }
        }
    }

    ToolTip {
        id: validationToast
        x: (mainWindow.width - width) / 2
        y: mainWindow.height - height - ScreenTools.defaultFontPixelHeight * 3
        timeout: 3000
        closePolicy: Popup.NoAutoClose
        contentItem: ZVRLabel {
            objectName: "validationToastText"
            text: validationToast.text
            color: Zelvaro.globalPalette.alertText
            textFormat: Text.PlainText
        }
        background: Rectangle { color: Zelvaro.globalPalette.alertBackground }
    }
}
