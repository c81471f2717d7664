import QtQuick

import ZVR.Location
import Zelvaro
import Zelvaro.Controls

// A mission item on the map. Until each item kind has its own visual, an item with a
// coordinate of its own shows its index label there.
Item {
    id: _root
    visible: false

    property var map: null
    property var vehicle: null
    property var object: null

    signal clicked

    property var _marker: null

    Component {
        id: _markerComponent
        MapQuickItem {
            coordinate: _root.object ? _root.object.coordinate : undefined
            anchorPoint.x: sourceItem.anchorPointX
            anchorPoint.y: sourceItem.anchorPointY
            z: Zelvaro.zOrderMapItems
            sourceItem: MissionItemIndexLabel {
                checked: _root.object ? !!_root.object.isCurrentItem : false
                label: _root.object ? _root.object.abbreviation : ""
                index: _root.object ? _root.object.sequenceNumber : -1
                onClicked: _root.clicked()
            }
        }
    }

    Component.onCompleted: {
        if (map && object && object.specifiesCoordinate) {
            _marker = _markerComponent.createObject(map)
            map.addMapItem(_marker)
        }
    }
    Component.onDestruction: {
        if (_marker) {
            if (map) {
                map.removeMapItem(_marker)
            }
            _marker.destroy()
            _marker = null
        }
    }
}
