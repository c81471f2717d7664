import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// The frame of a toolbar indicator's drop-down page, optionally with an expanded part.
RowLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelWidth

    property bool showExpand: false
    // What the main window's indicator drawer reads to offer its expand button.
    readonly property bool _showExpand: showExpand && !!expandedComponent
    property bool waitForParameters: false
    property bool expandedComponentWaitForParameters: false
    property Component contentComponent
    property Component expandedComponent
    property var pageProperties: ({})
    property bool expanded: false
    property var drawer: null

    readonly property var _multiVehicleManager: Zelvaro.multiVehicleManager
    property var activeVehicle: _multiVehicleManager ? _multiVehicleManager.activeVehicle : null
    property bool parametersReady: _multiVehicleManager ? _multiVehicleManager.parameterReadyVehicleAvailable === true : false

    readonly property string _waitingText: activeVehicle && activeVehicle.parameterManager && activeVehicle.parameterManager.parameterDownloadSkipped
                                           ? qsTr("Parameters not available") : qsTr("Waiting for parameters...")

    ZVRPalette { id: _palette; colorGroupEnabled: _root.enabled }

    function _passPageProperties(item) {
        if (item && item.hasOwnProperty("pageProperties")) {
            item.pageProperties = Qt.binding(function() { return _root.pageProperties })
        }
    }

    Loader {
        Layout.alignment: Qt.AlignTop
        sourceComponent: !_root.waitForParameters || _root.parametersReady ? _root.contentComponent : _waitingComponent
        onLoaded: _root._passPageProperties(item)
    }

    Rectangle {
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        color: _palette.groupBorder
        visible: _root.expanded
    }

    Loader {
        objectName: "indicatorExpandedLoader"
        Layout.alignment: Qt.AlignTop
        visible: _root.expanded
        sourceComponent: {
            if (!_root.expanded) {
                return null
            }
            return !_root.expandedComponentWaitForParameters || _root.parametersReady ? _root.expandedComponent : _waitingComponent
        }
        onLoaded: _root._passPageProperties(item)
    }

    Component {
        id: _waitingComponent

        ZVRLabel { text: _root._waitingText }
    }
}
