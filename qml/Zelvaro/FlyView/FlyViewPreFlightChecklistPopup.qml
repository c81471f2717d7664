import QtQuick
import QtQuick.Controls

import Zelvaro
import Zelvaro.Controls

import "PreFlightCheckListMath.js" as PreFlightCheckListMath

// The pre-flight checklist in a dialog. When the checklist is enforced it opens by itself a
// second after a vehicle that has not passed appears, and closes a second after it passes.
ZVRPopupDialog {
    id: _root
    objectName: "preFlightChecklistPopup"
    title: qsTr("Pre-Flight Checklist")
    buttons: Dialog.Close
    destroyOnClose: false

    // Delay before opening or closing by itself.
    property int autoOpenDelay: 1000
    // Whoever raises showPreFlightChecklistIfNeeded: the main window unless given.
    property var checklistRequester: typeof mainWindow !== "undefined" ? mainWindow : null
    readonly property alias checkList: _loader.item
    readonly property alias autoOpenTimer: _timer

    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    readonly property var _options: Zelvaro.corePlugin && Zelvaro.corePlugin.options ? Zelvaro.corePlugin.options : null
    readonly property string _checklistUrl: _options ? String(_options.preFlightChecklistUrl ?? "") : ""
    readonly property var _appSettings: Zelvaro.settingsManager ? (Zelvaro.settingsManager.appSettings ?? null) : null
    readonly property bool _enforced: PreFlightCheckListMath.checklistEnforced(_settingValue("useChecklist"), _settingValue("enforceChecklist"),
                                                                               _checklistUrl)

    function _settingValue(name) {
        return _appSettings && _appSettings[name] ? _appSettings[name].rawValue : undefined
    }

    function _passed() {
        return !!_activeVehicle && _activeVehicle.checkListState === PreFlightCheckListMath.checkListPassed
    }

    function _showIfNeeded() {
        if (_activeVehicle && !_passed() && _enforced) {
            _timer.restart()
        }
    }

    on_ActiveVehicleChanged: _showIfNeeded()
    Component.onCompleted: _showIfNeeded()

    Connections {
        target: _root.checklistRequester
        ignoreUnknownSignals: true
        function onShowPreFlightChecklistIfNeeded() { _root._showIfNeeded() }
    }

    Connections {
        target: _loader.item
        ignoreUnknownSignals: true
        function onAllChecksPassedChanged() {
            if (_loader.item.allChecksPassed) {
                _timer.restart()
            }
        }
    }

    Timer {
        id: _timer
        objectName: "autoOpenTimer"
        interval: _root.autoOpenDelay
        onTriggered: {
            if (_root._activeVehicle && !_root._passed()) {
                _root.open()
            } else {
                _root.close()
            }
        }
    }

    Loader {
        id: _loader
        source: _root._checklistUrl
    }
}
