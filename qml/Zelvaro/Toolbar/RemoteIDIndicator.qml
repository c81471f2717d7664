import QtQuick

import ZVR
import Zelvaro
import Zelvaro.Controls

import "RemoteIDRules.js" as RemoteIDRules

// The state of the active vehicle's Remote ID as one coloured symbol.
Item {
    id: _root
    objectName: "toolbar_remoteIDIndicator"
    anchors.top: parent ? parent.top : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    implicitHeight: ScreenTools.defaultFontPixelHeight * 3
    width: height

    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    readonly property var _manager: _activeVehicle && _activeVehicle.remoteIDManager ? _activeVehicle.remoteIDManager : null
    readonly property var _settings: Zelvaro.settingsManager ? Zelvaro.settingsManager.remoteIDSettings : null

    readonly property bool gpsFlag: _manager !== null && _manager.gcsPositionUsable
    readonly property bool basicIDFlag: _manager !== null && !_manager.vehicleReportsBasicIDMissing
    readonly property bool armFlag: _manager !== null && _manager.armStatusGoodToArm
    readonly property bool commsFlag: _manager !== null && _manager.ridDeviceCommsGood
    readonly property bool emergencyDeclared: _manager !== null && _manager.emergencyDeclared
    readonly property bool operatorIDFlag: _manager !== null && _settings !== null && _settings.operatorIDValidForRegion
    readonly property bool _regionEU: _settings !== null && Number(_settings.region.rawValue) === 1
    readonly property bool _sendOperatorID: _settings !== null && Boolean(_settings.sendOperatorID.rawValue)

    property bool showIndicator: _manager !== null && _manager.available
    readonly property int remoteIDState: RemoteIDRules.remoteIDState({
        hasVehicle: !!_activeVehicle, commsFlag: commsFlag, armFlag: armFlag, emergencyDeclared: emergencyDeclared,
        gpsFlag: gpsFlag, basicIDFlag: basicIDFlag, regionEU: _regionEU, sendOperatorID: _sendOperatorID,
        operatorIDFlag: operatorIDFlag })

    ZVRPalette { id: _palette }

    ZVRColoredImage {
        objectName: "remoteIDSymbol"
        anchors.fill: parent
        source: "/qmlimages/RidIconMan.svg"
        color: _palette[RemoteIDRules.stateColor(_root.remoteIDState)]
    }

    ZVRColoredImage {
        anchors.fill: parent
        source: "/qmlimages/RidIconText.svg"
        color: _palette.text
    }

    MouseArea {
        anchors.fill: parent
        onClicked: mainWindow.showIndicatorDrawer(_remoteIDPage, _root)
    }

    Component {
        id: _remoteIDPage

        RemoteIDIndicatorPage { }
    }
}
