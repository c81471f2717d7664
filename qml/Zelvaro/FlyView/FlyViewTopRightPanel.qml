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

    // The cards and pages are made when the panel first shows: one vehicle never needs them.
    readonly property var vehicleList: _content.item ? _content.item.list : null
    readonly property var pages: _content.item ? _content.item.pages : null
    readonly property string selectionText: qsTr("Vehicles Selected: ") + MultiVehicleMath.selectedIdsText(_selected)

    readonly property var _manager: Zelvaro.multiVehicleManager ?? null
    readonly property var _activeVehicle: _manager ? (_manager.activeVehicle ?? null) : null
    readonly property int _vehicleCount: MultiVehicleMath.toArray(_manager ? (_manager.vehicles ?? null) : null).length
    readonly property var _selected: MultiVehicleMath.toArray(_manager ? (_manager.selectedVehicles ?? null) : null)
    readonly property var _appSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.appSettings : null
    readonly property bool _panelEnabled: !_appSettings || !_appSettings.enableMultiVehiclePanel
                                          || _appSettings.enableMultiVehiclePanel.rawValue !== false
    // The edition may leave the vehicles' cards out of the fly view.
    readonly property bool _showList: !Zelvaro.corePlugin || !Zelvaro.corePlugin.options || !Zelvaro.corePlugin.options.flyView
                                      || Zelvaro.corePlugin.options.flyView.showMultiVehicleList
    readonly property real _margin: ScreenTools.defaultFontPixelHeight / 2

    visible: !videoFullScreen && _vehicleCount > 1 && _panelEnabled && _showList
    readonly property real _listImplicitWidth: _content.item ? _content.item.list.implicitWidth : 0
    readonly property real _listImplicitHeight: _content.item ? _content.item.list.implicitHeight : 0
    readonly property real _pagesImplicitWidth: _content.item ? _content.item.pagesColumn.implicitWidth : 0
    readonly property real _pagesImplicitHeight: _content.item ? _content.item.pagesColumn.implicitHeight : 0
    readonly property real _fullHeight: _listImplicitHeight + _pagesImplicitHeight + _margin * 3
    readonly property real _pagesMinimumHeight: _pagesImplicitHeight - (_content.item ? _content.item.pagesShrinkableHeight : 0)
    readonly property real _listMinimumHeight: _content.item ? _content.item.list.minimumShownHeight : 0
    // Too tall for the room (the camera's page): the page gives way down to its least height,
    // the cards to two whole ones (they scroll), and what is still missing the page scrolls;
    // squeezed to a strip, a card could not be read or picked.
    readonly property real _listHeight: _fullHeight <= maximumHeight || maximumHeight <= 0
                                        ? _listImplicitHeight
                                        : Math.min(_listImplicitHeight,
                                                   Math.max(maximumHeight - _pagesMinimumHeight - _margin * 3, _listMinimumHeight))
    width: Math.max(_listImplicitWidth, _pagesImplicitWidth) + ScreenTools.defaultFontPixelHeight
    height: maximumHeight > 0 ? Math.min(_fullHeight, maximumHeight) : _fullHeight
    radius: ScreenTools.defaultFontPixelHeight / 3
    color: Qt.rgba(Zelvaro.globalPalette.window.r, Zelvaro.globalPalette.window.g, Zelvaro.globalPalette.window.b, 0.8)

    function _confirm(actionName) {
        if (guidedController) {
            guidedController.confirmAction(guidedController[actionName])
        }
    }

    ShownOnceLoader {
        id: _content
        anchors.fill: parent
        shown: _root.visible
        sourceComponent: Item {
            readonly property alias list: _list
            readonly property alias pages: _pages
            readonly property alias pagesColumn: _pagesColumn
            readonly property real pagesShrinkableHeight: _pages.currentIndex === 1 ? _cameraPage.shrinkableHeight : 0

            MultiVehicleList {
                id: _list
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: _root._margin
                height: _root._listHeight
            }

            ColumnLayout {
                id: _pagesColumn
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: _list.bottom
                anchors.bottom: parent.bottom
                anchors.margins: _root._margin
                spacing: _root._margin / 2

                ZVRFlickable {
                    id: _pagesFlickable
                    objectName: "multiVehiclePagesFlickable"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredHeight: _pages.Layout.preferredHeight
                    implicitWidth: _pages.implicitWidth
                    contentWidth: width
                    contentHeight: _pages.height
                    clip: true

                    StackLayout {
                        id: _pages
                        objectName: "multiVehiclePages"
                        width: parent.width
                        // Short of room the camera's zoom slider gives way first; what is left scrolls.
                        height: Math.max(Math.min(Layout.preferredHeight, _pagesFlickable.height),
                                         Layout.preferredHeight - (currentIndex === 1 ? _cameraPage.shrinkableHeight : 0))
                        // Only the page shown takes room: the camera's page is far taller than the actions,
                        // which leave the rest to the vehicles' cards.
                        Layout.preferredHeight: (currentIndex === 0 ? _actionsPage : _cameraPage).implicitHeight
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
                            // The camera's page is named here too: its dot alone is easily missed, and
                            // with one vehicle the camera stood where this panel now is.
                            ZVRButton {
                                objectName: "multiVehicleShowCamera"
                                text: qsTr("Camera")
                                visible: !!_root._activeVehicle && !!_root._activeVehicle.cameraManager
                                onClicked: _pages.currentIndex = 1
                            }
                        }

                        ColumnLayout {
                            id: _cameraPage
                            spacing: _root._margin / 2
                            readonly property real shrinkableHeight: _photoVideo.item ? _photoVideo.item.shrinkableHeight : 0

                            ZVRButton {
                                objectName: "multiVehicleShowActions"
                                text: qsTr("Multi Vehicle Actions")
                                onClicked: _pages.currentIndex = 0
                            }
                            Loader {
                                id: _photoVideo
                                objectName: "multiVehiclePhotoVideo"
                                Layout.fillHeight: true
                                Layout.maximumHeight: implicitHeight
                                active: !!_root._activeVehicle
                                sourceComponent: PhotoVideoControl { }
                            }
                        }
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
    }
}
