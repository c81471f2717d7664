import QtQuick
import QtPositioning

import ZVR.Location
import Zelvaro
import Zelvaro.Controls

// A takeoff item: its indicator and, where the launch lies elsewhere, the launch point.
SimpleItemMapVisual {
    id: _takeoff

    readonly property bool _separateLaunch: object ? !object.launchTakeoffAtSameLocation : false
    property var _launchMarker: null

    Component {
        id: _launchComponent
        MapQuickItem {
            coordinate: _takeoff.object ? _takeoff.object.launchCoordinate : QtPositioning.coordinate()
            opacity: _takeoff._layerOpacity
            anchorPoint.x: sourceItem.anchorPointX
            anchorPoint.y: sourceItem.anchorPointY
            z: Zelvaro.zOrderMapItems !== undefined ? Zelvaro.zOrderMapItems : 50
            sourceItem: MissionItemIndexLabel {
                visible: _takeoff._separateLaunch && _takeoff.object && _takeoff.object.launchCoordinate.isValid
                label: qsTr("L")
                checked: _takeoff._current
                onClicked: _takeoff.clicked()
            }
        }
    }

    Component.onCompleted: {
        if (map && object) {
            _launchMarker = _launchComponent.createObject(map)
            map.addMapItem(_launchMarker)
        }
    }
    Component.onDestruction: {
        if (_launchMarker) {
            if (map) {
                map.removeMapItem(_launchMarker)
            }
            _launchMarker.destroy()
            _launchMarker = null
        }
    }
}
