import QtQuick
import QtQuick.Layouts
import QtPositioning

import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The geofence group: insert a polygon or circle fence, list the fence shapes with their
// inclusion and edit switches and each circle's radius, and place the breach return point.
ColumnLayout {
    id: _root
    objectName: "geoFenceEditor"

    property var planMasterController: null
    property var editorMap: null
    property var object: null

    readonly property var _fence: planMasterController ? planMasterController.geoFenceController : null
    readonly property bool _supported: _fence ? !!_fence.supported : false
    readonly property bool _returnPointSet: !!_fence && _fence.breachReturnPoint.isValid

    // The corners of the part of the map no panel covers, which new shapes are sized to.
    function _corners() {
        if (!editorMap) {
            return [null, null]
        }
        const area = editorMap.centerViewport ? editorMap.centerViewport : Qt.rect(0, 0, editorMap.width, editorMap.height)
        return [editorMap.toCoordinate(Qt.point(area.x, area.y), false),
                editorMap.toCoordinate(Qt.point(area.x + area.width, area.y + area.height), false)]
    }

    // The return point goes to the centre of the free part of the map, at the edited altitude.
    function placeReturnPoint() {
        if (!editorMap || !_fence) {
            return
        }
        const area = editorMap.centerViewport ? editorMap.centerViewport : Qt.rect(0, 0, editorMap.width, editorMap.height)
        const center = editorMap.toCoordinate(Qt.point(area.x + area.width / 2, area.y + area.height / 2), false)
        _fence.breachReturnPoint = QtPositioning.coordinate(center.latitude, center.longitude,
                                                            _fence.breachReturnAltitude.rawValue)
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
    Flow {
        Layout.fillWidth: true
        visible: _root._supported
        spacing: ScreenTools.defaultFontPixelWidth / 2
        ZVRButton {
            objectName: "geoFenceEditor_addPolygon"
            text: qsTr("Polygon Fence")
            onClicked: { const c = _root._corners(); _root._fence.addInclusionPolygon(c[0], c[1]) }
        }
        ZVRButton {
            objectName: "geoFenceEditor_addCircle"
            text: qsTr("Circular Fence")
            onClicked: { const c = _root._corners(); _root._fence.addInclusionCircle(c[0], c[1]) }
        }
    }
    Repeater {
        model: _root._fence ? _root._fence.polygons : null
        Flow {
            readonly property var _polygon: model.object
            Layout.fillWidth: true
            spacing: ScreenTools.defaultFontPixelWidth / 2
            ZVRLabel { text: qsTr("Polygon") }
            ZVRCheckBox {
                text: qsTr("Inclusion")
                checked: !!parent._polygon && parent._polygon.inclusion
                onClicked: parent._polygon.inclusion = checked
            }
            ZVRCheckBox {
                text: qsTr("Edit")
                checked: !!parent._polygon && parent._polygon.interactive
                onClicked: parent._polygon.interactive = checked
            }
            ZVRButton {
                text: qsTr("Delete")
                onClicked: _root._fence.deletePolygon(index)
            }
        }
    }
    Repeater {
        model: _root._fence ? _root._fence.circles : null
        ColumnLayout {
            id: _circleRow
            readonly property var _circle: model.object
            Layout.fillWidth: true
            Flow {
                Layout.fillWidth: true
                spacing: ScreenTools.defaultFontPixelWidth / 2
                ZVRLabel { text: qsTr("Circle") }
                ZVRCheckBox {
                    text: qsTr("Inclusion")
                    checked: !!_circleRow._circle && _circleRow._circle.inclusion
                    onClicked: _circleRow._circle.inclusion = checked
                }
                ZVRCheckBox {
                    text: qsTr("Edit")
                    checked: !!_circleRow._circle && _circleRow._circle.interactive
                    onClicked: _circleRow._circle.interactive = checked
                }
                ZVRButton {
                    text: qsTr("Delete")
                    onClicked: _root._fence.deleteCircle(index)
                }
            }
            LabelledFactTextField {
                objectName: "geoFenceEditor_circleRadius" + index
                Layout.fillWidth: true
                label: qsTr("Radius")
                fact: _circleRow._circle ? _circleRow._circle.radius : null
            }
        }
    }

    // The return point's controls keep their places whether or not it is set, so the editor
    // keeps its height as the point comes and goes.
    SectionHeader {
        Layout.fillWidth: true
        visible: _root._supported
        text: qsTr("Breach Return Point")
    }
    ZVRLabel {
        Layout.fillWidth: true
        visible: _root._supported
        wrapMode: Text.WordWrap
        text: qsTr("Where the vehicle goes when it breaches the fence; drag it on the map to move it.")
    }
    Flow {
        Layout.fillWidth: true
        visible: _root._supported
        spacing: ScreenTools.defaultFontPixelWidth / 2
        ZVRButton {
            objectName: "geoFenceEditor_placeReturnPoint"
            text: _root._returnPointSet ? qsTr("Move to Map Center") : qsTr("Add Return Point")
            onClicked: _root.placeReturnPoint()
        }
        ZVRButton {
            objectName: "geoFenceEditor_removeReturnPoint"
            text: qsTr("Remove Return Point")
            enabled: _root._returnPointSet
            onClicked: _root._fence.breachReturnPoint = QtPositioning.coordinate()
        }
    }
    LabelledFactTextField {
        objectName: "geoFenceEditor_returnAltitude"
        Layout.fillWidth: true
        visible: _root._supported
        enabled: _root._returnPointSet
        label: qsTr("Altitude")
        fact: _root._fence ? _root._fence.breachReturnAltitude : null
    }
}
