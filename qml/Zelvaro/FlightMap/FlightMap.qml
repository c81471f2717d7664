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

    function _zoomAbout(delta, point) {
        const coordinate = toCoordinate(point, false)
        zoomLevel = Math.max(0, zoomLevel + delta)
        alignCoordinateToPoint(coordinate, point)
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

    // Pinch zoom about the fingers' centre, off while the on-screen joysticks are held.
    PinchHandler {
        id: _pinchHandler
        objectName: "flightMap_pinchHandler"
        target: null
        minimumPointCount: 2
        maximumPointCount: 2
        enabled: !_map.pinchZoomDisabledByVirtualJoysticks

        property point _startPoint
        property var _startCoordinate
        property real _lastScale: 1

        onActiveChanged: {
            if (active) {
                _startPoint = Qt.point(centroid.position.x, centroid.position.y)
                _startCoordinate = _map.toCoordinate(_startPoint, false)
                _lastScale = scale
            }
        }
        onScaleChanged: {
            if (!active || _lastScale <= 0 || scale <= 0) {
                return
            }
            _map.zoomLevel = Math.max(0, _map.zoomLevel + Math.log2(scale / _lastScale))
            _lastScale = scale
            _map.alignCoordinateToPoint(_startCoordinate, _startPoint)
        }
    }

    MultiPointTouchArea {
        id: _touchArea
        objectName: "flightMap_touchArea"
        anchors.fill: parent
        maximumTouchPoints: 1
        mouseEnabled: true

        property point _lastPoint
        property point _lastPanPoint
        property bool _pressed: false
        property bool _panning: false
        property bool _pressAndHoldFired: false

        function _panTo(point) {
            const dx = _lastPanPoint.x - point.x
            const dy = _lastPanPoint.y - point.y
            if (Math.abs(dx) >= 1 || Math.abs(dy) >= 1) {
                _map.pan(dx, dy)
                _lastPanPoint = point
            }
        }

        onPressed: (touchPoints) => {
            const point = Qt.point(touchPoints[0].x, touchPoints[0].y)
            _lastPoint = point
            _lastPanPoint = point
            _pressed = true
            _panning = false
            _pressAndHoldFired = false
            _holdTimer.restart()
        }
        onGestureStarted: (gesture) => {
            gesture.grab()
            if (!_panning) {
                _panning = true
                _map.mapPanStart()
            }
        }
        onUpdated: (touchPoints) => {
            if (touchPoints.length === 0) {
                return
            }
            _lastPoint = Qt.point(touchPoints[0].x, touchPoints[0].y)
            if (_panning) {
                _panTo(_lastPoint)
            }
        }
        onReleased: (touchPoints) => {
            if (touchPoints.length > 0) {
                _lastPoint = Qt.point(touchPoints[0].x, touchPoints[0].y)
            }
            _pressed = false
            _holdTimer.stop()
            if (_panning) {
                _panTo(_lastPoint)
                _panning = false
                _map.mapPanStop()
            } else if (!_pressAndHoldFired) {
                _map.mapClicked(_lastPoint)
            }
        }
        onCanceled: {
            _pressed = false
            _holdTimer.stop()
            if (_panning) {
                _panning = false
                _map.mapPanStop()
            }
        }

        Timer {
            id: _holdTimer
            interval: 600
            repeat: false
            onTriggered: {
                if (_touchArea._pressed && !_touchArea._panning) {
                    _touchArea._pressAndHoldFired = true
                    _map.mapPressAndHold(_touchArea._lastPoint)
                }
            }
        }
    }

    // Only right presses: left ones belong to the touch area below.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onPressed: (mouse) => _map.mapRightClicked(Qt.point(mouse.x, mouse.y))
    }

    WheelHandler {
        objectName: "flightMap_wheelHandler"
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: (event) => _map._zoomAbout(event.angleDelta.y / 120, Qt.point(event.x, event.y))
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
