import QtQuick
import QtPositioning

import ZVR.Location
import Zelvaro
import Zelvaro.PlanView

// A vehicle's mission on the fly view's map: item visuals while the map is large, the lines
// and their direction arrows always.
Item {
    id: _root
    visible: false

    property var map: null
    property bool largeMapView: false
    property var planMasterController: null
    property var vehicle: null

    readonly property var _missionController: planMasterController ? planMasterController.missionController : null
    readonly property var _guidedController: typeof globals !== "undefined" && globals ? globals.guidedControllerFlyView : null
    property var _lineGroup: null

    Instantiator {
        model: _root.largeMapView && _root._missionController ? _root._missionController.visualItems : null
        delegate: MissionItemMapVisual {
            // The visual's own `object`: a required property of that name would hide it from
            // the visual, which then draws nothing.
            object: model.object
            map: _root.map
            vehicle: _root.vehicle
            onClicked: {
                if (_root._guidedController) {
                    _root._guidedController.confirmAction(_root._guidedController.actionSetWaypoint,
                                                          Math.max(object.sequenceNumber, 1))
                }
            }
        }
    }

    Component {
        id: _lineGroupComponent
        MapItemGroup {
            MissionLineView {
                model: _root._missionController ? _root._missionController.simpleFlightPathSegments : null
            }
            MapItemView {
                model: _root._missionController ? _root._missionController.directionArrows : null
                delegate: MapLineArrow {
                    readonly property var segment: model.object
                    fromCoord: segment ? segment.coordinate1 : QtPositioning.coordinate()
                    toCoord: segment ? segment.coordinate2 : QtPositioning.coordinate()
                    arrowPosition: 3
                    z: (Zelvaro.zOrderWaypointLines !== undefined ? Zelvaro.zOrderWaypointLines : 47) + 1
                }
            }
        }
    }

    Component.onCompleted: {
        if (map) {
            _lineGroup = _lineGroupComponent.createObject(map)
            map.addMapItemGroup(_lineGroup)
        }
    }
    // A group is always taken off the map before it is destroyed.
    Component.onDestruction: {
        if (_lineGroup) {
            if (map) {
                map.removeMapItemGroup(_lineGroup)
            }
            _lineGroup.destroy()
            _lineGroup = null
        }
    }
}
