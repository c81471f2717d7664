import QtQuick
import QtQuick.Layouts

import Zelvaro
import Zelvaro.Controls
import Zelvaro.FlightMap

import "MultiVehicleMath.js" as MultiVehicleMath

// Top right of the fly view while several vehicles are connected: their cards, the selection,
// the actions for all selected vehicles and, on a second page, the camera's photo and video
// control.
Rectangle {
    id: _root
    objectName: "flyViewTopRightPanel"

    // Given by the widget layer: the most the panel may take.
    property real maximumHeight: 0
    property bool videoFullScreen: false
    property var guidedController: null

    readonly property alias vehicleList: _list
    readonly property alias pages: _pages
    readonly property string selectionText: qsTr("Vehicles Selected: ") + MultiVehicleMath.selectedIdsText(_selected)

    readonly property var _manager: Zelvaro.multiVehicleManager ?? null
    readonly property var _activeVehicle: _manager ? (_manager.activeVehicle ?? null) : null
    readonly property int _vehicleCount: MultiVehicleMath.toArray(_list.vehicles).length
    readonly property var _selected: MultiVehicleMath.toArray(_list.selectedVehicles)
    readonly property var _appSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.appSettings : null
    readonly property bool _panelEnabled: !_appSettings || !_appSettings.enableMultiVehiclePanel
                                          || _appSettings.enableMultiVehiclePanel.rawValue !== false
    // The edition may leave the vehicles' cards out of the fly view.
    readonly property bool _showList: !Zelvaro.corePlugin || !Zelvaro.corePlugin.options || !Zelvaro.corePlugin.options.flyView
                                      || Zelvaro.corePlugin.options.flyView.showMultiVehicleList
    readonly property real _margin: ScreenTools.defaultFontPixelHeight / 2

    visible: !videoFullScreen && _vehicleCount > 1 && _panelEnabled && _showList
    width: Math.max(_list.implicitWidth, _pagesColumn.implicitWidth) + ScreenTools.defaultFontPixelHeight
    height: Math.max(_pagesColumn.implicitHeight + _margin * 2,
                     Math.min(_list.implicitHeight + _pagesColumn.implicitHeight + _margin * 3, maximumHeight))
    radius: ScreenTools.defaultFontPixelHeight / 3
    color: Qt.rgba(Zelvaro.globalPalette.window.r, Zelvaro.globalPalette.window.g, Zelvaro.globalPalette.window.b, 0.8)

    function _confirm(actionName) {
        if (guidedController) {
            guidedController.confirmAction(guidedController[actionName])
        }
    }

    MultiVehicleList {
        id: _list
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: _pagesColumn.top
        anchors.margins: _root._margin
    }

    ColumnLayout {
        id: _pagesColumn
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: _root._margin
        spacing: _root._margin / 2

        StackLayout {
            id: _pages
            objectName: "multiVehiclePages"
            Layout.fillWidth: true
            // Only the page shown takes room: the camera's page is far taller than the actions,
            // which leave the rest to the vehicles' cards.
            Layout.preferredHeight: (currentIndex === 0 ? _actionsPage : _photoVideoPage).implicitHeight
            currentIndex: 0

            ColumnLayout {
                id: _actionsPage
                spacing: _root._margin / 2

                ZVRLabel {
                    objectName: "multiVehicleSelection"
                    text: _root.selectionText
                }
                RowLayout {
                    ZVRButton {
                        objectName: "multiVehicleSelectAll"
                        text: qsTr("Select All")
                        enabled: _root._selected.length < _root._vehicleCount
                        onClicked: _list.selectAll()
                    }
                    ZVRButton {
                        objectName: "multiVehicleDeselectAll"
                        text: qsTr("Deselect All")
                        enabled: _root._selected.length > 0
                        onClicked: _list.deselectAll()
                    }
                }
                ZVRLabel {
                    text: qsTr("Multi Vehicle Actions")
                    font.bold: true
                }
                RowLayout {
                    ZVRButton {
                        objectName: "multiVehicleArm"
                        text: qsTr("Arm")
                        enabled: _list.armAvailable()
                        onClicked: _root._confirm("actionMVArm")
                    }
                    ZVRButton {
                        objectName: "multiVehicleDisarm"
                        text: qsTr("Disarm")
                        enabled: _list.disarmAvailable()
                        onClicked: _root._confirm("actionMVDisarm")
                    }
                    ZVRButton {
                        objectName: "multiVehicleStart"
                        text: qsTr("Start")
                        enabled: _list.startAvailable()
                        onClicked: _root._confirm("actionMVStartMission")
                    }
                    ZVRButton {
                        objectName: "multiVehiclePause"
                        text: qsTr("Pause")
                        enabled: _list.pauseAvailable()
                        onClicked: _root._confirm("actionMVPause")
                    }
                }
            }

            Loader {
                id: _photoVideoPage
                objectName: "multiVehiclePhotoVideo"
                active: !!_root._activeVehicle
                sourceComponent: PhotoVideoControl { }
            }
        }

        // Small dots, one per page; a click turns to that page.
        Row {
            objectName: "multiVehiclePageIndicator"
            Layout.alignment: Qt.AlignHCenter
            spacing: ScreenTools.defaultFontPixelWidth

            Repeater {
                model: _pages.count

                Rectangle {
                    required property int index
                    objectName: "multiVehiclePageDot_" + index
                    readonly property bool current: index === _pages.currentIndex
                    width: ScreenTools.defaultFontPixelHeight / 2
                    height: width
                    radius: width / 2
                    color: current ? Zelvaro.globalPalette.text : Zelvaro.globalPalette.button
                    opacity: current ? 0.9 : 0.3

                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -ScreenTools.defaultFontPixelWidth / 2
                        onClicked: _pages.currentIndex = parent.index
                    }
                }
            }
        }
    }
}
