import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// The frame of every vehicle setup page: description, "Advanced" switch and the lock
// while the vehicle is armed or flying.
Item {
    id: _root

    property Component pageComponent
    // Assigned by the vehicle configuration view.
    property var vehicleComponent: null
    property string pageName: vehicleComponent ? vehicleComponent.name : ""
    property string pageDescription: vehicleComponent ? vehicleComponent.description : ""
    property real availableWidth: width
    property real availableHeight: height - _headingHeight - _spacing
    property bool showAdvanced: false
    property alias advanced: _advancedCheckBox.checked
    property string sectionNameFilter: ""

    readonly property real _spacing: ScreenTools.defaultFontPixelHeight / 2
    readonly property real _headingHeight: _heading.visible ? _heading.height : 0
    readonly property var _activeVehicle: typeof globals !== "undefined" && globals ? globals.activeVehicle : null
    readonly property bool _armedLock: _activeVehicle !== null && _activeVehicle.armed === true
                                       && !(vehicleComponent && vehicleComponent.allowSetupWhileArmed)
    // A page that armed the vehicle for its own test (a submarine's thrusters) reads as flying
    // to the vehicle; it stays usable until that test ends, or it could not be stopped.
    readonly property bool _ownTestRunning: _loader.item !== null && _loader.item.testRunning === true
    readonly property bool _flyingLock: _activeVehicle !== null && _activeVehicle.flying === true && _activeVehicle.rover !== true
                                        && !(vehicleComponent && vehicleComponent.allowSetupWhileFlying) && !_ownTestRunning
    readonly property bool _disabled: _armedLock || _flyingLock
    readonly property string _disabledReason: _armedLock ? qsTr("armed") : qsTr("flying")
    readonly property bool _showDescription: pageDescription !== "" && !ScreenTools.isShortScreen
    // The parameters the page's controllers asked for and the vehicle lacks: named here, not in
    // a message that would stand in front of the page.
    property var _missingParameters: []
    property var _controllers: []

    function _findControllers(object, found, depth) {
        if (!object || depth > 10) {
            return
        }
        if (object.missingParameters !== undefined && object.reportsMissingInPlace !== undefined) {
            found.push(object)
        }
        var data = object.data
        if (data === undefined || data === null) {
            return
        }
        for (var i = 0; i < data.length; i++) {
            _findControllers(data[i], found, depth + 1)
        }
    }

    function _collectMissingParameters() {
        var names = []
        for (var i = 0; i < _controllers.length; i++) {
            var missing = _controllers[i].missingParameters
            for (var j = 0; j < missing.length; j++) {
                if (names.indexOf(missing[j]) < 0) {
                    names.push(missing[j])
                }
            }
        }
        _missingParameters = names
    }

    function _takeMissingParameterReports() {
        var found = []
        _findControllers(_loader.item, found, 0)
        for (var i = 0; i < found.length; i++) {
            found[i].reportsMissingInPlace = true
            found[i].missingParametersChanged.connect(_collectMissingParameters)
        }
        _controllers = found
        _collectMissingParameters()
    }

    ZVRPalette { id: _palette; colorGroupEnabled: _root.enabled }

    function sectionVisible(name) {
        var content = _loader.item
        if (content && typeof content.sectionVisible === "function") {
            return content.sectionVisible(name)
        }
        return true
    }

    function _passSectionNameFilter() {
        var content = _loader.item
        if (content && content.hasOwnProperty("sectionNameFilter")) {
            content.sectionNameFilter = sectionNameFilter
        }
    }

    onSectionNameFilterChanged: _passSectionNameFilter()

    RowLayout {
        id: _heading
        anchors.left: parent.left
        anchors.right: parent.right
        layoutDirection: Qt.RightToLeft
        spacing: ScreenTools.defaultFontPixelWidth
        visible: _root.showAdvanced || _root._showDescription || _root._missingParameters.length > 0

        ZVRCheckBox {
            id: _advancedCheckBox
            Layout.alignment: Qt.AlignTop
            text: qsTr("Advanced")
            visible: _root.showAdvanced
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0

            ZVRLabel {
                Layout.fillWidth: true
                text: _root.pageDescription
                wrapMode: Text.WordWrap
                visible: _root._showDescription
            }

            ZVRLabel {
                objectName: "setupPageMissingParameters"
                Layout.fillWidth: true
                text: qsTr("This vehicle lacks parameters this page uses: %1").arg(_root._missingParameters.join(", "))
                color: _palette.warningText
                wrapMode: Text.WordWrap
                visible: _root._missingParameters.length > 0
            }
        }

        ZVRLabel {
            text: qsTr("Disabled while the vehicle is %1").arg(_root._disabledReason)
            color: _palette.warningText
            visible: _root._disabled && !ScreenTools.isShortScreen
        }
    }

    ZVRFlickable {
        anchors.top: parent.top
        anchors.topMargin: _root._headingHeight + (_heading.visible ? _root._spacing : 0)
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        contentWidth: Math.max(_loader.width, _root.availableWidth)
        contentHeight: Math.max(_loader.height, _root.availableHeight)

        Loader {
            id: _loader
            sourceComponent: _root.pageComponent
            enabled: !_root._disabled
            onLoaded: {
                _root._takeMissingParameterReports()
                _root._passSectionNameFilter()
                if (item && typeof item.setupPageCompleted === "function") {
                    item.setupPageCompleted()
                }
            }
        }
    }

    // Dims the whole page while setup is locked.
    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: 0.5
        visible: _root._disabled
    }
}
