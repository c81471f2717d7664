import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

import "PreFlightCheckListMath.js" as PreFlightCheckListMath

// The default checklist page: the list for the vehicle's kind, worked through group by group.
// Its verdict is written to the active vehicle's checkListState.
Item {
    id: _root
    objectName: "preFlightCheckList"
    implicitWidth: _layout.implicitWidth
    implicitHeight: _layout.implicitHeight
    width: implicitWidth
    height: implicitHeight

    property bool allChecksPassed: false
    // How long a passed group stays open, so that all its items are seen green.
    property int groupAdvanceDelay: 750
    readonly property alias checkListModel: _repeater.model
    readonly property string checklistType: _checklistType

    readonly property var _vehicleManager: Zelvaro.multiVehicleManager
    readonly property var _activeVehicle: _vehicleManager ? _vehicleManager.activeVehicle : null
    property string _checklistType: ""
    property var _model: null

    function groupPassedChanged(index, passed) {
        if (passed) {
            _advanceTimer.index = index
            _advanceTimer.restart()
        } else {
            _updateAllChecksPassed()
        }
    }

    function resetModel() {
        _advanceTimer.stop()
        if (_model) {
            _model.reset()
        }
        _updateAllChecksPassed()
    }

    function _advance(index) {
        if (_model && index >= 0 && index < _model.count && _model.get(index).passed) {
            _model.advance(index, true)
            _model.get(index).checked = false
        }
        _updateAllChecksPassed()
    }

    function _updateAllChecksPassed() {
        allChecksPassed = !!_model && _model.count > 0 && _model.isPassed()
    }

    // The first kind flag that is set picks the list; without an active vehicle the offline one.
    function _selectList() {
        const vehicle = _activeVehicle ? _activeVehicle : (_vehicleManager ? (_vehicleManager.offlineEditingVehicle ?? null) : null)
        const type = PreFlightCheckListMath.checklistType(vehicle)
        if (type === _checklistType && _model) {
            return
        }
        const component = Qt.createComponent("qrc:/qml/Zelvaro/FlyView/" + type + ".qml")
        if (component.status !== Component.Ready) {
            console.warn("Checklist", type, "did not load:", component.errorString())
            return
        }
        const model = component.createObject(_root)
        if (!model) {
            console.warn("Checklist", type, "could not be made")
            return
        }
        for (let i = 0; i < model.count; i++) {
            model.get(i).width = Qt.binding(() => _groups.width)
        }
        const previous = _model
        _checklistType = type
        _model = model
        if (previous) {
            previous.destroy()
        }
        resetModel()
    }

    onAllChecksPassedChanged: {
        if (_activeVehicle) {
            _activeVehicle.checkListState = allChecksPassed ? PreFlightCheckListMath.checkListPassed
                                                            : PreFlightCheckListMath.checkListFailed
        }
    }
    on_ActiveVehicleChanged: {
        _selectList()
        resetModel()
    }
    onVisibleChanged: {
        if (visible && _activeVehicle) {
            _selectList()
        }
    }
    Component.onCompleted: _selectList()

    Timer {
        id: _advanceTimer
        interval: _root.groupAdvanceDelay
        property int index: -1
        onTriggered: _root._advance(index)
    }

    ColumnLayout {
        id: _layout
        spacing: ScreenTools.defaultFontPixelHeight / 2

        RowLayout {
            Layout.fillWidth: true
            spacing: ScreenTools.defaultFontPixelWidth

            ZVRLabel {
                objectName: "checklistStatus"
                Layout.fillWidth: true
                text: _root.allChecksPassed ? qsTr("(Passed)") : qsTr("In Progress")
                font.pointSize: ScreenTools.mediumFontPointSize
            }

            ZVRButton {
                objectName: "checklistResetButton"
                Layout.preferredWidth: ScreenTools.defaultFontPixelHeight * 1.5
                Layout.preferredHeight: Layout.preferredWidth
                padding: 0
                iconSource: "/qmlimages/MapSyncBlack.svg"
                iconHeight: ScreenTools.defaultFontPixelHeight
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Reset the checklist")
                onClicked: _root.resetModel()
            }
        }

        Column {
            id: _groups
            objectName: "checklistGroups"
            spacing: ScreenTools.defaultFontPixelHeight / 2
            width: ScreenTools.defaultFontPixelWidth * 40

            Repeater {
                id: _repeater
                model: _root._model
            }
        }
    }
}
