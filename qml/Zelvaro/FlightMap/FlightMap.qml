import QtQuick
import QtPositioning

import ZVR.Location
import Zelvaro
import Zelvaro.Controls

import "FlightMapMath.js" as FlightMapMath

// The map every view is built on: the chosen map type, one-time centring on the ground
// station or the vehicle, panning by one finger or the mouse, pinch and wheel zoom about the
// pointer, and the ground station marker.
Map {
    id: _map
    plugin: Plugin { name: "Zelvaro" }
    opacity: 0.99

    property string mapName: "defaultMap"
    readonly property bool isSatelliteMap: FlightMapMath.isSatelliteMapName(activeMapType.name)

    readonly property var _positionManager: Zelvaro.zvrPositionManger ? Zelvaro.zvrPositionManger : null
    property var gcsPosition: _positionManager ? _positionManager.gcsPosition : QtPositioning.coordinate()
    property real gcsHeading: _positionManager ? _positionManager.gcsHeading : NaN

    property bool allowGCSLocationCenter: false
    property bool allowVehicleLocationCenter: false
    property bool firstGCSPositionReceived: false
    property bool firstVehiclePositionReceived: false
    property bool planView: false
    property bool pinchZoomDisabledByVirtualJoysticks: false

    signal mapPanStart
    signal mapPanStop
    signal mapClicked(var position)
    signal mapRightClicked(var position)
    signal mapPressAndHold(var position)

    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    readonly property var _mapSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.flightMapSettings : null
    readonly property var _flyViewSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.flyViewSettings : null
    readonly property string _mapProvider: _mapSettings ? _mapSettings.mapProvider.rawValue : ""
    readonly property string _mapType: _mapSettings ? _mapSettings.mapType.rawValue : ""

    function _typeNames() {
        const names = []
        const types = supportedMapTypes
        for (let i = 0; i < types.length; i++) {
            names.push(types[i].name)
        }
        return names
    }

    function _selectMapType() {
        if (!_mapSettings) {
            return
        }
        const types = supportedMapTypes
        const index = FlightMapMath.mapTypeIndex(types, FlightMapMath.joinMapTypeName(_mapProvider, _mapType, _typeNames()))
        if (index >= 0) {
            activeMapType = types[index]
        }
    }

    function _centerOnVehicle() {
        if (firstVehiclePositionReceived || !allowVehicleLocationCenter || !_activeVehicle) {
            return
        }
        const coordinate = _activeVehicle.coordinate
        if (!coordinate.isValid) {
            return
        }
        center = coordinate
        zoomLevel = Zelvaro.flightMapInitialZoom !== undefined ? Zelvaro.flightMapInitialZoom : 17
        firstVehiclePositionReceived = true
    }

    function _centerOnGcs() {
        if (!gcsPosition || !gcsPosition.isValid || !allowGCSLocationCenter
                || firstGCSPositionReceived || firstVehiclePositionReceived) {
            return
        }
        firstGCSPositionReceived = true
        const keepOnVehicle = _flyViewSettings ? _flyViewSettings.keepMapCenteredOnVehicle.rawValue : false
        const vehicleValid = _activeVehicle ? _activeVehicle.coordinate.isValid : false
        if (keepOnVehicle || !vehicleValid) {
            center = gcsPosition
        }
    }

    // Going through the null region first makes asking twice for the same region move the
    // map again after the user panned away.
    function setVisibleRegion(region) {
        visibleRegion = QtPositioning.rectangle(QtPositioning.coordinate(0, 0), QtPositioning.coordinate(0, 0))
        visibleRegion = region
        if (zoomLevel > 20) {
            zoomLevel = 20
        }
    }

    function centerToSpecifiedLocation() {
        if (!_specifyPositionDialog) {
            _specifyPositionDialog = Qt.createComponent("qrc:/qml/Zelvaro/Controls/EditPositionDialog.qml")
        }
        if (_specifyPositionDialog.status !== Component.Ready) {
            console.warn("Specify Position:", _specifyPositionDialog.errorString())
            return null
        }
        const dialog = _specifyPositionFactory.open({ title: qsTr("Specify Position"), coordinate: center })
        if (dialog) {
            dialog.coordinateChanged.connect(function() {
                if (dialog.coordinate.isValid) {
                    // A typed position is the user's pan: a map following the vehicle waits.
                    _map.mapPanStart()
                    _map.mapPanStop()
                    _map.center = dialog.coordinate
                }
            })
        }
        return dialog
    }

    on_MapProviderChanged: _selectMapType()
    on_MapTypeChanged: _selectMapType()
    onMapReadyChanged: {
        if (_map.mapReady) {
            _selectMapType()
            _centerOnVehicle()
        }
    }
    onSupportedMapTypesChanged: _selectMapType()
    onGcsPositionChanged: _centerOnGcs()
    on_ActiveVehicleChanged: _centerOnVehicle()
    onAllowVehicleLocationCenterChanged: _centerOnVehicle()
    Component.onCompleted: {
        _selectMapType()
        _centerOnVehicle()
        _centerOnGcs()
    }

    Connections {
        target: _map._activeVehicle
        ignoreUnknownSignals: true
        function onCoordinateChanged() { _map._centerOnVehicle() }
    }

    // Pinch zoom is off while the on-screen joysticks are held.
    MapGestures {
        pinchEnabled: !_map.pinchZoomDisabledByVirtualJoysticks
        onPanStarted: _map.mapPanStart()
        onPanStopped: _map.mapPanStop()
        onClicked: (position) => _map.mapClicked(position)
        onRightClicked: (position) => _map.mapRightClicked(position)
        onPressedAndHeld: (position) => _map.mapPressAndHold(position)
    }

    // The layer drives a map item's own visibility from its coordinate: ours goes on the image.
    MapQuickItem {
        objectName: "flightMap_gcsMarker"
        coordinate: _map.gcsPosition ? _map.gcsPosition : QtPositioning.coordinate()
        anchorPoint.x: sourceItem.width / 2
        anchorPoint.y: sourceItem.height / 2
        sourceItem: Image {
            readonly property bool _hasHeading: !isNaN(_map.gcsHeading)
            readonly property real _size: ScreenTools.defaultFontPixelHeight * (_hasHeading ? 2.5 : 1.75)
            visible: !!_map.gcsPosition && _map.gcsPosition.isValid && !_map.planView
            source: _hasHeading ? "/res/ZVRLogoArrow.svg" : "/res/ZVRLogoFull.svg"
            width: _size
            height: _size
            sourceSize.width: _size
            sourceSize.height: _size
            fillMode: Image.PreserveAspectFit
            mipmap: true
            rotation: _hasHeading ? _map.gcsHeading : 0
        }
    }

    // The dialog is compiled on first use, so a map shows without the position transforms.
    property Component _specifyPositionDialog: null

    ZVRPopupDialogFactory {
        id: _specifyPositionFactory
        dialogComponent: _map._specifyPositionDialog ? _map._specifyPositionDialog : _noDialog
        Component { id: _noDialog; Item { } }
    }
}
