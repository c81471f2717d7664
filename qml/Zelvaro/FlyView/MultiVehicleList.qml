import QtQuick
import QtQuick.Layouts

import Zelvaro
import Zelvaro.Controls
import Zelvaro.FlightMap

import "MultiVehicleMath.js" as MultiVehicleMath

// A card per connected vehicle; a click on a card selects or deselects that vehicle for the
// multi-vehicle actions.
Item {
    id: _root
    implicitWidth: _cardWidth
    // From the cards' own height rather than the list's content height, which follows the
    // list's height and so the panel's.
    implicitHeight: _vehicleCount > 0 ? _vehicleCount * (_cardHeight + _cardMargin) - _cardMargin : 0

    readonly property var _manager: Zelvaro.multiVehicleManager ?? null
    readonly property var _activeVehicle: _manager ? (_manager.activeVehicle ?? null) : null
    readonly property var vehicles: _manager ? (_manager.vehicles ?? null) : null
    readonly property var selectedVehicles: _manager ? (_manager.selectedVehicles ?? null) : null
    readonly property real _cardWidth: ScreenTools.defaultFontPixelWidth * 36
    readonly property real _cardMargin: ScreenTools.defaultFontPixelWidth * 0.75
    readonly property alias listView: _list
    // Least height that still shows two whole cards (one with one vehicle); more scroll.
    readonly property real minimumShownHeight: Math.min(implicitHeight, _cardHeight * 2 + _cardMargin)
    property real _cardHeight: 0
    readonly property int _vehicleCount: MultiVehicleMath.toArray(vehicles).length

    // Later, not at once: cards are made while the panel lays itself out.
    function _updateCardHeight() {
        let tallest = 0
        const cards = _list.contentItem.children
        for (let i = 0; i < cards.length; i++) {
            if (cards[i].objectName === "multiVehicleCard") {
                tallest = Math.max(tallest, cards[i].height)
            }
        }
        if (tallest > 0) {
            _cardHeight = tallest
        }
    }

    function _selected() {
        return MultiVehicleMath.toArray(selectedVehicles)
    }

    function armAvailable() { return MultiVehicleMath.armAvailable(_selected()) }
    function disarmAvailable() { return MultiVehicleMath.disarmAvailable(_selected()) }
    function startAvailable() { return MultiVehicleMath.startAvailable(_selected()) }
    function pauseAvailable() { return MultiVehicleMath.pauseAvailable(_selected()) }

    function selectVehicle(id) {
        if (_manager) {
            _manager.selectVehicle(id)
        }
    }

    function deselectVehicle(id) {
        if (_manager) {
            _manager.deselectVehicle(id)
        }
    }

    function vehicleSelected(id) {
        return _selected().some(v => v.id === id)
    }

    function toggleSelect(id) {
        if (vehicleSelected(id)) {
            deselectVehicle(id)
        } else {
            selectVehicle(id)
        }
    }

    function selectAll() {
        const all = MultiVehicleMath.toArray(vehicles)
        for (let i = 0; i < all.length; i++) {
            if (!vehicleSelected(all[i].id)) {
                selectVehicle(all[i].id)
            }
        }
    }

    function deselectAll() {
        if (_manager) {
            _manager.deselectAllVehicles()
        }
    }

    ListView {
        id: _list
        objectName: "multiVehicleListView"
        anchors.fill: parent
        spacing: _root._cardMargin
        clip: true
        cacheBuffer: Math.max(0, height * 2)
        model: _root.vehicles
        boundsBehavior: Flickable.StopAtBounds

        delegate: Rectangle {
            id: _card
            objectName: "multiVehicleCard"
            // A manager's list model hands the object in the "object" role, a plain list as modelData.
            readonly property var vehicle: model.object ?? model.modelData
            readonly property bool selected: !!vehicle && _root.vehicleSelected(vehicle.id)
            width: Math.max(_root._cardWidth, _list.width)
            height: _cardColumn.implicitHeight + _root._cardMargin * 2
            radius: ScreenTools.defaultFontPixelHeight / 3
            color: vehicle && vehicle === _root._activeVehicle ? Zelvaro.globalPalette.colorGreen : Zelvaro.globalPalette.button
            border.width: selected ? 2 : 0
            border.color: Zelvaro.globalPalette.text

            onHeightChanged: Qt.callLater(_root._updateCardHeight)
            Component.onCompleted: Qt.callLater(_root._updateCardHeight)

            function click() {
                if (vehicle) {
                    _root.toggleSelect(vehicle.id)
                }
            }

            MouseArea {
                anchors.fill: parent
                onClicked: _card.click()
            }

            ColumnLayout {
                id: _cardColumn
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: _root._cardMargin
                spacing: _root._cardMargin

                RowLayout {
                    spacing: ScreenTools.defaultFontPixelWidth / 2

                    IntegratedCompassAttitude {
                        vehicle: _card.vehicle
                        usedByMultipleVehicleList: true
                        compassRadius: ScreenTools.defaultFontPixelHeight * 1.5
                        compassBorder: ScreenTools.defaultFontPixelHeight / 4
                        attitudeSize: ScreenTools.defaultFontPixelHeight / 3
                        attitudeSpacing: ScreenTools.defaultFontPixelHeight / 8
                    }
                    ZVRLabel { text: " | " }
                    ZVRLabel {
                        objectName: "multiVehicleCard_id"
                        text: _card.vehicle ? _card.vehicle.id : ""
                        font.bold: true
                        font.pointSize: ScreenTools.largeFontPointSize
                    }
                    ZVRLabel { text: " | " }
                    ColumnLayout {
                        spacing: 0
                        FlightModeMenu {
                            objectName: "multiVehicleCard_flightMode"
                            currentVehicle: _card.vehicle
                        }
                        ZVRLabel {
                            text: _card.vehicle && _card.vehicle.armed ? qsTr("Armed") : qsTr("Disarmed")
                        }
                    }
                }

                Flickable {
                    Layout.fillWidth: true
                    Layout.preferredHeight: _valuesLoader.height
                    contentWidth: _valuesLoader.width
                    contentHeight: _valuesLoader.height
                    flickableDirection: Flickable.HorizontalFlick
                    clip: true
                    visible: _valuesLoader.active

                    // The grid needs the vehicle's own fact group; without one it would show the active vehicle's.
                    Loader {
                        id: _valuesLoader
                        active: !!_card.vehicle && typeof _card.vehicle.getFactGroup === "function"
                        sourceComponent: HorizontalFactValueGrid {
                            settingsGroup: vehicleCardSettingsGroup
                            specificVehicleForCard: _card.vehicle
                        }
                    }
                }
            }
        }
    }

    // Shown once the cards outgrow the panel: thin lines and a fade at both ends.
    Item {
        anchors.fill: parent
        visible: _list.contentHeight > _list.height + 1

        Rectangle {
            anchors.top: parent.top
            width: parent.width
            height: ScreenTools.defaultFontPixelHeight
            gradient: Gradient {
                GradientStop { position: 0; color: Zelvaro.globalPalette.window }
                GradientStop { position: 1; color: "transparent" }
            }
            visible: !_list.atYBeginning
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: ScreenTools.defaultFontPixelHeight
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: Zelvaro.globalPalette.window }
            }
            visible: !_list.atYEnd
        }
        Rectangle { anchors.top: parent.top; width: parent.width; height: 1; color: Zelvaro.globalPalette.text }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Zelvaro.globalPalette.text }
    }
}
