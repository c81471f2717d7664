import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtPositioning

import ZVR
import Zelvaro
import Zelvaro.Controls

import "PlanViewLogic.js" as Logic

// One visual item in the plan tree: a header with the command, the readiness mark, delete and
// a menu; the item's own editor loads only while the item is current.
Rectangle {
    id: _root
    objectName: "missionItemEditor"
    implicitHeight: _column.implicitHeight + ScreenTools.defaultFontPixelHeight / 2
    color: _current ? Zelvaro.globalPalette.buttonHighlight : Zelvaro.globalPalette.windowShade
    radius: ScreenTools.defaultFontPixelHeight / 4

    property var planMasterController: null
    property var editorMap: null
    property var object: null

    readonly property var missionItem: object
    readonly property var _missionController: planMasterController ? planMasterController.missionController : null
    readonly property bool _current: missionItem ? !!missionItem.isCurrentItem : false
    readonly property bool _notReady: missionItem ? missionItem.readyForSaveState === Logic.notReadyForSaveData : false
    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    readonly property bool _showAdvanced: Zelvaro.corePlugin ? !!Zelvaro.corePlugin.showAdvancedUI : true
    readonly property bool _waypointsOnly: Zelvaro.corePlugin && Zelvaro.corePlugin.options
                                           ? !!Zelvaro.corePlugin.options.missionWaypointsOnly : false
    // The command can be changed on a current simple item other than takeoff.
    readonly property bool commandPickerShown: _current && !!missionItem && !!missionItem.isSimpleItem
                                               && !missionItem.isTakeoffItem && !_waypointsOnly

    function makeCurrent() {
        if (_missionController && missionItem) {
            _missionController.setCurrentPlanViewSeqNum(missionItem.sequenceNumber, false)
        }
    }

    // The "?" of the readiness mark selects the next item that is not ready.
    function selectNextNotReady() {
        const items = _missionController ? _missionController.visualItems : null
        if (!items) {
            return
        }
        const start = items.indexOf ? items.indexOf(missionItem) : -1
        for (let i = 1; i <= items.count; i++) {
            const item = items.get((start + i) % items.count)
            if (item && item.readyForSaveState === Logic.notReadyForSaveData) {
                _missionController.setCurrentPlanViewSeqNum(item.sequenceNumber, true)
                return
            }
        }
    }

    function openCommandPicker() {
        if (!commandPickerShown) {
            return null
        }
        const dialog = _commandDialogComponent.createObject(Overlay.overlay ? Overlay.overlay : _root)
        dialog.open()
        return dialog
    }

    // Edits the position as latitude/longitude, UTM or MGRS; a survey moves by its centre.
    function openPositionDialog() {
        if (!missionItem) {
            return null
        }
        const survey = !!missionItem.isSurveyItem
        const dialog = _positionDialogComponent.createObject(Overlay.overlay ? Overlay.overlay : _root, {
            coordinate: survey ? missionItem.centerCoordinate : missionItem.coordinate,
            editsCenter: survey
        })
        dialog.open()
        return dialog
    }

    // Turning raw editing off is refused by an item that cannot show its values simply.
    function setShowAllValues(on) {
        if (!missionItem || missionItem.rawEdit === undefined) {
            return
        }
        if (!on && !missionItem.friendlyEditAllowed) {
            _rawEditMessage.open()
            return
        }
        missionItem.rawEdit = on
    }

    ColumnLayout {
        id: _column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: ScreenTools.defaultFontPixelWidth / 2
        spacing: ScreenTools.defaultFontPixelHeight / 4

        RowLayout {
            Layout.fillWidth: true
            MissionItemIndexLabel {
                label: _root.missionItem ? _root.missionItem.abbreviation : ""
                index: _root.missionItem ? _root.missionItem.sequenceNumber : -1
                checked: _root._current
                onClicked: _root.makeCurrent()
            }
            ZVRLabel {
                objectName: "missionItemEditor_commandName"
                Layout.fillWidth: true
                visible: !_root.commandPickerShown
                text: _root.missionItem ? _root.missionItem.commandName : ""
                wrapMode: Text.WordWrap
                MouseArea {
                    anchors.fill: parent
                    onClicked: _root.makeCurrent()
                }
            }
            ZVRButton {
                objectName: "missionItemEditor_commandPicker"
                Layout.fillWidth: true
                visible: _root.commandPickerShown
                text: (_root.missionItem ? _root.missionItem.commandName : "") + " \u25be"
                // A long command name (Ukrainian's often are) wraps inside the button, never past it.
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                onClicked: _root.openCommandPicker()
            }
            ZVRButton {
                objectName: "missionItemEditor_notReady"
                text: "?"
                visible: _root._notReady
                onClicked: _root.selectNextNotReady()
            }
            ZVRButton {
                objectName: "missionItemEditor_delete"
                // A sign, named by its tip: a worded button left the command's name too little
                // room ("Сканування споруди" ran past its row in Ukrainian).
                text: "\u00d7"
                ToolTip.text: qsTr("Delete")
                ToolTip.visible: hovered
                Accessible.name: qsTr("Delete")
                visible: _root._current && _root.missionItem.sequenceNumber !== 0
                onClicked: _root._missionController.removeVisualItem(
                               _root._missionController.visualItemIndexForObject(_root.missionItem))
            }
            ZVRButton {
                objectName: "missionItemEditor_menuButton"
                text: "\u2261"
                visible: _root._current
                onClicked: _menu.popup()
            }
        }

        Loader {
            id: _itemEditor
            objectName: "missionItemEditor_itemEditor"
            Layout.fillWidth: true
            // An unloaded Loader keeps its last implicit height: the row would stay open.
            Layout.preferredHeight: item ? item.implicitHeight : 0
            active: _root._current && _root.missionItem && _root.missionItem.editorQml !== ""
            source: active ? _root.missionItem.editorQml : ""
            onLoaded: {
                item.missionItem = _root.missionItem
                if (item.editorMap !== undefined) {
                    item.editorMap = _root.editorMap
                }
            }
        }
    }

    ZVRMenu {
        id: _menu
        ZVRMenuItem {
            text: qsTr("Move to vehicle position")
            enabled: _root.missionItem && _root.missionItem.specifiesCoordinate && _root._activeVehicle
                     && _root._activeVehicle.coordinate.isValid
            onTriggered: _root.missionItem.coordinate = _root._activeVehicle.coordinate
        }
        ZVRMenuItem {
            text: qsTr("Move to previous item position")
            enabled: _root._missionController && _root._missionController.previousCoordinate.isValid
            onTriggered: _root.missionItem.coordinate = _root._missionController.previousCoordinate
        }
        ZVRMenuItem {
            text: qsTr("Edit position...")
            enabled: _root.missionItem && _root.missionItem.specifiesCoordinate
            onTriggered: _root.openPositionDialog()
        }
        ZVRMenuItem {
            objectName: "missionItemEditor_showAllValues"
            text: qsTr("Show all values")
            checkable: true
            checked: _root.missionItem && _root.missionItem.rawEdit !== undefined ? _root.missionItem.rawEdit : false
            visible: _root._showAdvanced && _root.missionItem && _root.missionItem.rawEdit !== undefined
            height: visible ? implicitHeight : 0
            onTriggered: _root.setShowAllValues(checked)
        }
        ZVRMenuItem {
            enabled: false
            text: qsTr("Item #%1").arg(_root.missionItem ? _root.missionItem.sequenceNumber : 0)
        }
    }

    PlanMessageDialog {
        id: _rawEditMessage
        title: qsTr("Mission Edit")
        text: qsTr("You have made changes to the mission item which cannot be shown in Simple Mode")
        rejectText: qsTr("Ok")
    }

    Component {
        id: _commandDialogComponent
        MissionCommandDialog {
            objectName: "missionItemEditor_commandDialog"
            vehicle: _root.planMasterController ? _root.planMasterController.controllerVehicle : null
            missionItem: _root.missionItem
            map: _root.editorMap
            flyThroughCommandsAllowed: _root._missionController ? _root._missionController.flyThroughCommandsAllowed : false
        }
    }

    Component {
        id: _positionDialogComponent
        EditPositionDialog {
            objectName: "missionItemEditor_positionDialog"
            property bool editsCenter: false
            // The new position keeps the item's altitude.
            onCoordinateChanged: {
                if (!_root.missionItem || !coordinate.isValid) {
                    return
                }
                if (editsCenter) {
                    _root.missionItem.centerCoordinate = coordinate
                } else {
                    const altitude = _root.missionItem.coordinate.altitude
                    _root.missionItem.coordinate = QtPositioning.coordinate(coordinate.latitude, coordinate.longitude, altitude)
                }
            }
        }
    }
}
