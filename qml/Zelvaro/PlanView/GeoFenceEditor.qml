import QtQuick
import QtQuick.Layouts

import Zelvaro
import Zelvaro.Controls

// The geofence group: insert a polygon or circle fence and list the fence shapes.
ColumnLayout {
    id: _root
    objectName: "geoFenceEditor"

    property var planMasterController: null
    property var editorMap: null
    property var object: null

    readonly property var _fence: planMasterController ? planMasterController.geoFenceController : null
    readonly property bool _supported: _fence ? !!_fence.supported : false

    function _corners() {
        if (!editorMap) {
            return [null, null]
        }
        return [editorMap.toCoordinate(Qt.point(0, 0), false),
                editorMap.toCoordinate(Qt.point(editorMap.width, editorMap.height), false)]
    }

    ZVRLabel {
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        text: _root._supported ? qsTr("GeoFencing allows you to set a virtual fence around the area you want to fly in.")
                               : qsTr("This vehicle does not support GeoFence.")
    }
    SectionHeader {
        Layout.fillWidth: true
        visible: _root._supported
        text: qsTr("Insert GeoFence")
    }
    RowLayout {
        visible: _root._supported
        ZVRButton {
            text: qsTr("Polygon Fence")
            onClicked: { const c = _root._corners(); _root._fence.addInclusionPolygon(c[0], c[1]) }
        }
        ZVRButton {
            text: qsTr("Circular Fence")
            onClicked: { const c = _root._corners(); _root._fence.addInclusionCircle(c[0], c[1]) }
        }
    }
    Repeater {
        model: _root._fence ? _root._fence.polygons : null
        RowLayout {
            ZVRLabel { text: qsTr("Polygon") }
            ZVRCheckBox {
                text: qsTr("Inclusion")
                checked: object.inclusion
                onClicked: object.inclusion = checked
            }
            ZVRCheckBox {
                text: qsTr("Edit")
                checked: object.interactive
                onClicked: object.interactive = checked
            }
            ZVRButton {
                text: qsTr("Delete")
                onClicked: _root._fence.deletePolygon(index)
            }
        }
    }
    Repeater {
        model: _root._fence ? _root._fence.circles : null
        RowLayout {
            ZVRLabel { text: qsTr("Circle") }
            ZVRCheckBox {
                text: qsTr("Inclusion")
                checked: object.inclusion
                onClicked: object.inclusion = checked
            }
            ZVRCheckBox {
                text: qsTr("Edit")
                checked: object.interactive
                onClicked: object.interactive = checked
            }
            ZVRButton {
                text: qsTr("Delete")
                onClicked: _root._fence.deleteCircle(index)
            }
        }
    }
}
