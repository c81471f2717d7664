import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// Vehicle configuration: the active vehicle's setup pages as a searchable tree of pages and
// sections beside the panel that shows the chosen page, the summary or a fixed entry.
Rectangle {
    id: _root
    color: _palette.window

    ZVRPalette { id: _palette; colorGroupEnabled: true }

    readonly property var _vehicleManager: Zelvaro.multiVehicleManager
    readonly property var _corePlugin: Zelvaro.corePlugin
    readonly property var _activeVehicle: _vehicleManager ? _vehicleManager.activeVehicle : null
    readonly property var _parameterManager: _activeVehicle ? _activeVehicle.parameterManager : null
    readonly property var _plugin: _activeVehicle ? _activeVehicle.autopilotPlugin : null
    readonly property var _components: _plugin ? _plugin.vehicleComponents : []
    readonly property bool _fullParameterVehicleAvailable: _activeVehicle !== null && _vehicleManager.parameterReadyVehicleAvailable === true
                                                           && _parameterManager !== null && !_parameterManager.missingParameters
    readonly property bool _showAdvancedUI: !!_corePlugin && _corePlugin.showAdvancedUI === true

    property int _selectedComponentIndex: -1
    property int _selectedSectionIndex: -1
    property string _selectedSpecial: "summary"
    property bool _showingPrereqMessage: false
    property var _expandedComponents: ({})
    property int _expandedRevision: 0
    property string _searchQuery: ""
    property string _messagePanelText: ""

    readonly property string _query: _searchQuery.trim().toLowerCase()
    readonly property bool _searching: _query !== ""

    Component.onCompleted: _showSummaryPanel()

    // ---- Functions used from outside

    function showSummaryPanel() {
        if (_allowViewSwitch()) {
            _showSummaryPanel()
        }
    }

    function showPanel(specialName, qmlSource) {
        if (!_allowViewSwitch()) {
            return
        }
        _selectSpecial(specialName)
        _loadSource(qmlSource, null)
    }

    function showParametersPanel() {
        showPanel("parameters", "qrc:/qml/Zelvaro/VehicleSetup/SetupParameterEditor.qml")
    }

    function showVehicleComponentPanel(vehicleComponent) {
        if (!_fullParameterVehicleAvailable) {
            return
        }
        for (var i = 0; i < _components.length; i++) {
            if (_components[i] === vehicleComponent) {
                _navigateToComponent(i, -1)
                return
            }
        }
    }

    // ---- Navigation

    function _allowViewSwitch() {
        return typeof mainWindow === "undefined" || !mainWindow || !mainWindow.allowViewSwitch || mainWindow.allowViewSwitch()
    }

    function _selectSpecial(specialName) {
        _selectedSpecial = specialName
        _selectedComponentIndex = -1
        _selectedSectionIndex = -1
        _showingPrereqMessage = false
    }

    // Cleared first, so that a page always starts fresh with its component set. The fixed
    // entries (parameters, firmware, joystick) are no component's page and have no such property.
    function _loadSource(source, vehicleComponent) {
        _panelLoader.sourceComponent = undefined
        _panelLoader.source = ""
        _panelLoader.vehicleComponent = vehicleComponent
        _panelLoader.setSource(source, vehicleComponent ? { "vehicleComponent": vehicleComponent } : {})
    }

    function _loadComponent(component, vehicleComponent) {
        _panelLoader.source = ""
        _panelLoader.sourceComponent = undefined
        _panelLoader.vehicleComponent = vehicleComponent
        _panelLoader.sourceComponent = component
    }

    function _showSummaryPanel() {
        _selectSpecial("summary")
        if (_fullParameterVehicleAvailable && _components.length > 0) {
            _loadSource("qrc:/qml/Zelvaro/VehicleSetup/VehicleSummary.qml", null)
        } else {
            _loadComponent(_summaryMessageComponent, null)
        }
    }

    function _navigateToComponent(compIndex, sectionIndex) {
        if (!_allowViewSwitch() || !_fullParameterVehicleAvailable || compIndex < 0 || compIndex >= _components.length) {
            return
        }
        var component = _components[compIndex]
        _selectedSpecial = ""
        if (sectionIndex < 0 && component.showFirstSectionOnRootClick && component.sections.length > 0) {
            sectionIndex = 0
        }
        _selectedSectionIndex = sectionIndex

        var prerequisite = _plugin.prerequisiteSetup(component)
        if (prerequisite !== "") {
            _selectedComponentIndex = compIndex
            _showingPrereqMessage = true
            _messagePanelText = qsTr("Complete the %1 setup first: the %2 setup depends on it.").arg(prerequisite).arg(component.name)
            _loadComponent(_messagePanelComponent, null)
            return
        }
        if (_selectedComponentIndex !== compIndex || _showingPrereqMessage || _panelLoader.vehicleComponent !== component) {
            _selectedComponentIndex = compIndex
            _showingPrereqMessage = false
            _loadSource(component.setupSource, component)
        }
        _applySectionFilter()
    }

    function _applySectionFilter() {
        var page = _panelLoader.item
        if (!page || !page.hasOwnProperty("sectionNameFilter")) {
            return
        }
        var name = ""
        if (_fullParameterVehicleAvailable && _selectedComponentIndex >= 0 && _selectedSectionIndex >= 0
                && _selectedComponentIndex < _components.length) {
            var sections = _components[_selectedComponentIndex].sections
            if (_selectedSectionIndex < sections.length) {
                name = sections[_selectedSectionIndex]
            }
        }
        page.sectionNameFilter = name
    }

    function _isExpanded(compIndex) {
        return _expandedRevision >= 0 && _expandedComponents[compIndex] === true
    }

    function _setExpanded(compIndex, expanded) {
        var copy = _expandedComponents
        copy[compIndex] = expanded
        _expandedComponents = copy
        _expandedRevision++
    }

    function _pageClicked(compIndex, expandable) {
        var wasSelected = _selectedComponentIndex === compIndex
        _navigateToComponent(compIndex, -1)
        if (!expandable || _searching) {
            return
        }
        if (_isExpanded(compIndex)) {
            if (wasSelected && _selectedComponentIndex === compIndex) {
                _setExpanded(compIndex, false)
            }
        } else {
            _setExpanded(compIndex, true)
        }
    }

    function _toggleExpand(compIndex) {
        if (!_allowViewSwitch()) {
            return
        }
        var expand = !_isExpanded(compIndex)
        _setExpanded(compIndex, expand)
        if (!expand && _selectedComponentIndex === compIndex && _selectedSectionIndex >= 0) {
            _navigateToComponent(compIndex, -1)
        }
    }

    // ---- Search and translation

    function _context(component) {
        var path = component.vehicleConfigJson
        return path ? path.substring(path.lastIndexOf("/") + 1) : ""
    }

    function _translate(context, text) {
        return context !== "" ? qsTranslate(context, text) : text
    }

    function _translateSection(component, name) {
        var context = _context(component)
        var translated = _translate(context, name)
        if (translated !== name) {
            return translated
        }
        // A repeated instance: the title, a blank and its index.
        var match = name.match(/^(.*)\s+(\d+|[A-Z])$/)
        if (match) {
            var base = _translate(context, match[1])
            if (base !== match[1]) {
                return base + " " + match[2]
            }
        }
        return name
    }

    function _contains(text, query) {
        return String(text).toLowerCase().indexOf(query) !== -1
    }

    function _wordsMatch(context, words, query) {
        for (var i = 0; i < words.length; i++) {
            if (_contains(words[i], query) || _contains(_translate(context, words[i]), query)) {
                return true
            }
        }
        return false
    }

    function _sectionMatches(component, name) {
        if (!_searching) {
            return true
        }
        if (_contains(name, _query) || _contains(_translateSection(component, name), _query)) {
            return true
        }
        var keywords = component.sectionKeywords[name]
        return keywords ? _wordsMatch(_context(component), keywords, _query) : false
    }

    function _pageMatches(component) {
        if (!_searching) {
            return true
        }
        if (_contains(component.name, _query)) {
            return true
        }
        var sections = component.sections
        for (var i = 0; i < sections.length; i++) {
            if (_contains(sections[i], _query) || _contains(_translateSection(component, sections[i]), _query)) {
                return true
            }
        }
        var keywords = component.sectionKeywords
        for (var name in keywords) {
            if (_wordsMatch(_context(component), keywords[name], _query)) {
                return true
            }
        }
        return false
    }

    // What each page last said of its sections, kept while another page is open: its list of
    // sections must not grow and shrink under the pointer as pages come and go.
    // Keyed by the page's name and the section's; a new vehicle starts afresh.
    property var _sectionVisibility: ({})
    on_ComponentsChanged: _sectionVisibility = {}

    function _sectionVisibleInPage(compIndex, name) {
        var component = _components[compIndex]
        if (!component) {
            return true
        }
        var key = component.name + "/" + name
        var page = _panelLoader.item
        if (compIndex === _selectedComponentIndex && !_showingPrereqMessage && _panelLoader.vehicleComponent === component
                && page && typeof page.sectionVisible === "function") {
            // Kept in place: the list's bindings read it, so it must not notify.
            _sectionVisibility[key] = page.sectionVisible(name)
        }
        return _sectionVisibility[key] !== undefined ? _sectionVisibility[key] : true
    }

    // ---- Reactions

    Connections {
        target: _root._corePlugin
        ignoreUnknownSignals: true
        function onShowAdvancedUIChanged() {
            if (!_root._corePlugin.showAdvancedUI) {
                _root._showSummaryPanel()
            }
        }
    }

    Connections {
        target: _root._vehicleManager
        function onParameterReadyVehicleAvailableChanged(available) {
            if (!available && _root._selectedSpecial === "firmware") {
                return
            }
            _root._showSummaryPanel()
        }
    }

    Connections {
        target: _root._parameterManager
        ignoreUnknownSignals: true
        function onMissingParametersChanged() {
            if (_root._selectedSpecial === "summary") {
                Qt.callLater(_root._showSummaryPanel)
            }
        }
    }

    // ---- Layout

    // Nothing reaches the map underneath.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        preventStealing: true
        hoverEnabled: true
        onWheel: (wheel) => wheel.accepted = true
    }

    ZVRFlickable {
        id: _sidebar
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.topMargin: ScreenTools.defaultFontPixelHeight / 2
        anchors.bottomMargin: ScreenTools.defaultFontPixelHeight / 2
        anchors.leftMargin: ScreenTools.defaultFontPixelWidth / 2
        width: Math.max(ScreenTools.defaultFontPixelWidth * 22, _sidebarColumn.implicitWidth)
        contentHeight: _sidebarColumn.height
        clip: true

        ColumnLayout {
            id: _sidebarColumn
            width: _sidebar.width
            spacing: ScreenTools.defaultFontPixelHeight / 4

            ZVRTextField {
                id: _searchField
                objectName: "configSearchField"
                Layout.fillWidth: true
                placeholderText: qsTr("Search")
                visible: _root._fullParameterVehicleAvailable
                onTextChanged: _root._searchQuery = text
            }

            ConfigButton {
                objectName: "configSummaryButton"
                Layout.fillWidth: true
                text: qsTr("Summary")
                icon.source: "/qmlimages/VehicleSummaryIcon.png"
                autoExclusive: false
                checkable: false
                checked: _root._selectedSpecial === "summary"
                visible: !_root._searching
                onClicked: _root.showSummaryPanel()
            }

            Repeater {
                model: _root._fullParameterVehicleAvailable ? _root._components : []

                ColumnLayout {
                    id: _entry
                    Layout.fillWidth: true
                    spacing: 0

                    required property var modelData
                    required property int index

                    readonly property var _component: modelData
                    readonly property var _sections: _component.sections
                    readonly property bool _matches: _root._pageMatches(_component)
                    readonly property bool _expandable: _sections.length > 1
                    readonly property bool _expanded: _expandable && (_root._searching ? _matches : _root._isExpanded(index))

                    visible: _component.setupSource.toString() !== "" && (!_root._searching || _matches)

                    ConfigButton {
                        objectName: "configComponentButton_" + _entry._component.name
                        Layout.fillWidth: true
                        text: _entry._component.name
                        icon.source: _entry._component.iconResource
                        setupComplete: _entry._component.setupComplete
                        autoExclusive: false
                        checkable: false
                        checked: _root._selectedComponentIndex === _entry.index && _root._selectedSectionIndex < 0
                        expandable: _entry._expandable
                        expanded: _entry._expanded
                        onClicked: _root._pageClicked(_entry.index, _entry._expandable)
                        onToggleExpand: _root._toggleExpand(_entry.index)
                    }

                    Repeater {
                        model: _entry._expanded ? _entry._sections : []

                        ConfigButton {
                            id: _sectionButton
                            required property string modelData
                            required property int index

                            objectName: "configSectionButton_" + _entry._component.name + "_" + modelData
                            Layout.fillWidth: true
                            Layout.leftMargin: ScreenTools.defaultFontPixelWidth * 2
                            text: _root._translateSection(_entry._component, modelData)
                            autoExclusive: false
                            checkable: false
                            checked: _root._selectedComponentIndex === _entry.index && _root._selectedSectionIndex === index
                            visible: _root._sectionMatches(_entry._component, modelData)
                                     && _root._sectionVisibleInPage(_entry.index, modelData)
                            onClicked: _root._navigateToComponent(_entry.index, index)

                            // Reads setupComplete too, so a trigger parameter's change re-evaluates it.
                            Rectangle {
                                anchors.right: parent.left
                                anchors.verticalCenter: parent.verticalCenter
                                width: ScreenTools.defaultFontPixelWidth * 0.75
                                height: width
                                radius: width / 2
                                color: "orange"
                                visible: _entry._component.setupComplete !== undefined
                                         && !_entry._component.sectionSetupComplete(_sectionButton.modelData)
                            }
                        }
                    }
                }
            }

            // Joysticks are set up without a vehicle too; with one, its plugin lists the page.
            ConfigButton {
                objectName: "configJoystickButton"
                Layout.fillWidth: true
                text: qsTr("Joystick")
                icon.source: "/qmlimages/Joystick.png"
                autoExclusive: false
                checkable: false
                checked: _root._selectedSpecial === "joystick"
                visible: !_root._fullParameterVehicleAvailable && !_root._searching && typeof joystickManager !== "undefined"
                onClicked: _root.showPanel("joystick", "qrc:/qml/Zelvaro/VehicleSetup/JoystickComponent.qml")
            }

            ConfigButton {
                objectName: "configOpticalFlowButton"
                Layout.fillWidth: true
                text: qsTr("Optical Flow")
                autoExclusive: false
                checkable: false
                checked: _root._selectedSpecial === "opticalflow"
                visible: _root._activeVehicle !== null && _root._activeVehicle.flowImageIndex > 0
                onClicked: _root.showPanel("opticalflow", "qrc:/qml/Zelvaro/VehicleSetup/OpticalFlowSensor.qml")
            }

            ConfigButton {
                objectName: "configOnboardFilesButton"
                Layout.fillWidth: true
                text: qsTr("Onboard Files")
                icon.source: "/qmlimages/OnboardFilesIcon.svg"
                autoExclusive: false
                checkable: false
                checked: _root._selectedSpecial === "onboardfiles"
                visible: _root._activeVehicle !== null && !_root._searching
                onClicked: _root.showPanel("onboardfiles", "qrc:/qml/Zelvaro/VehicleSetup/OnboardFilesConfig.qml")
            }

            ConfigButton {
                objectName: "configParametersButton"
                Layout.fillWidth: true
                text: qsTr("Parameters")
                icon.source: "/qmlimages/subMenuButtonImage.png"
                autoExclusive: false
                checkable: false
                checked: _root._selectedSpecial === "parameters"
                visible: !!_root._vehicleManager && _root._vehicleManager.parameterReadyVehicleAvailable === true
                         && _root._showAdvancedUI && !_root._searching
                onClicked: _root.showParametersPanel()
            }

            ConfigButton {
                objectName: "configFirmwareButton"
                Layout.fillWidth: true
                text: qsTr("Firmware")
                icon.source: "/qmlimages/FirmwareUpgradeIcon.png"
                autoExclusive: false
                checkable: false
                checked: _root._selectedSpecial === "firmware"
                visible: !ScreenTools.isMobile && !!_root._corePlugin && !!_root._corePlugin.options
                         && _root._corePlugin.options.showFirmwareUpgrade === true && !_root._searching
                onClicked: _root.showPanel("firmware", "qrc:/qml/Zelvaro/VehicleSetup/FirmwareUpgrade.qml")
            }
        }
    }

    Rectangle {
        id: _divider
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: _sidebar.right
        anchors.leftMargin: ScreenTools.defaultFontPixelWidth / 2
        width: 1
        color: _palette.windowShade
    }

    Loader {
        id: _panelLoader
        objectName: "vehicleConfigPanelLoader"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: _divider.right
        anchors.right: parent.right
        anchors.margins: ScreenTools.defaultFontPixelWidth / 2
        anchors.topMargin: ScreenTools.defaultFontPixelHeight / 2
        anchors.bottomMargin: ScreenTools.defaultFontPixelHeight / 2

        property var vehicleComponent: null

        onLoaded: _root._applySectionFilter()
    }

    Component {
        id: _messagePanelComponent

        Item {
            ZVRLabel {
                objectName: "configMessageText"
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
                font.pointSize: ScreenTools.mediumFontPointSize
                text: _root._messagePanelText
            }
        }
    }

    Component {
        id: _summaryMessageComponent

        Item {
            readonly property var _params: _root._parameterManager
            readonly property bool _skipped: _params !== null && _params.parameterDownloadSkipped === true
            readonly property bool _loadFailed: _params !== null && _params.parameterLoadFailed === true
            readonly property bool _partial: !_root._fullParameterVehicleAvailable && !!_root._vehicleManager
                                             && _root._vehicleManager.parameterReadyVehicleAvailable === true

            ColumnLayout {
                anchors.centerIn: parent
                width: parent.width
                spacing: ScreenTools.defaultFontPixelHeight

                ZVRLabel {
                    objectName: "configMessageText"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    font.pointSize: _root._fullParameterVehicleAvailable || parent.parent._partial ? ScreenTools.defaultFontPointSize
                                                                                                  : ScreenTools.largeFontPointSize
                    text: {
                        var panel = parent.parent
                        if (_root._fullParameterVehicleAvailable) {
                            return qsTr("%1 does not currently support configuration of your vehicle. ").arg(Qt.application.name)
                                    + "If your vehicle is already configured you can still Fly."
                        }
                        if (panel._partial) {
                            return panel._params && panel._params.loadProgress > 0
                                    ? qsTr("Downloading vehicle parameters…")
                                    : qsTr("Vehicle did not return the full parameter list. ")
                                      + qsTr("As a result, the configuration pages are not available.")
                        }
                        if (!_root._activeVehicle) {
                            return qsTr("Vehicle configuration pages will display after you connect your vehicle and parameters have been downloaded.")
                        }
                        if (panel._skipped) {
                            return qsTr("Parameter download was skipped because the vehicle is flying. Configuration pages will be available after parameters are downloaded.")
                        }
                        if (panel._loadFailed) {
                            return qsTr("Vehicle parameters did not download completely. Configuration pages are not available until the download succeeds.")
                        }
                        return qsTr("Waiting for vehicle parameters to download…")
                    }
                }

                ZVRButton {
                    objectName: "configDownloadParametersButton"
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("Download Parameters")
                    visible: !_root._fullParameterVehicleAvailable && parent.parent._skipped
                    enabled: parent.parent._params !== null && parent.parent._params.loadProgress === 0
                    onClicked: parent.parent._params.refreshAllParameters()
                }

                ZVRButton {
                    objectName: "configRetryParametersButton"
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("Retry Parameter Download")
                    visible: !_root._fullParameterVehicleAvailable && parent.parent._loadFailed
                    enabled: parent.parent._params !== null && parent.parent._params.loadProgress === 0
                    onClicked: parent.parent._params.retryInitialParameterLoad()
                }
            }
        }
    }
}
