import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Zelvaro
import Zelvaro.Controls

import "PlanViewLogic.js" as Logic

// The plan tree: group headers and one editor per node, picked by the node's type.
TreeView {
    id: _root
    objectName: "planTreeView"
    clip: true
    // A reused row could take its new node type before its new object and load an editor
    // for the wrong node: every row is made for its node.
    reuseItems: false
    // A placing goes at once: an animated one runs on to where the row was before the editors
    // above it closed, past the last row, and stays there.
    animate: false

    property var planView: null
    property var planMasterController: null
    property var editorMap: null

    readonly property var _missionController: planMasterController ? planMasterController.missionController : null
    readonly property bool _templateMode: planMasterController ? planMasterController.showCreateFromTemplate : false

    model: _missionController ? _missionController.visualItemsTree : null

    readonly property var _groupIndexNames: ({ 1: "missionGroupIndex", 2: "fenceGroupIndex", 3: "rallyGroupIndex" })

    // Selecting a layer's group collapses the other layer groups and expands this one.
    function selectLayerGroup(layer) {
        if (!_missionController) {
            return
        }
        for (const key of [1, 2, 3]) {
            const modelIndex = _missionController[_groupIndexNames[key]]
            const row = rowAtIndex(modelIndex)
            if (row < 0) {
                continue
            }
            if (key === layer) {
                expand(row)
            } else {
                collapse(row)
            }
        }
        if (planView) {
            planView.editingLayer = layer
        }
    }

    property bool _layoutPending: false
    function _scheduleLayout() {
        if (!_layoutPending) {
            _layoutPending = true
            Qt.callLater(function() {
                _root._layoutPending = false
                _root.forceLayout()
                _root._keepWithinRows()
                if (_settleTimer.running) {
                    _root._placeCurrentItem()
                }
            })
        }
    }

    // The new item's editor opening and the old one's closing change the rows' heights after
    // the first placing, in the frames that follow (an editor lays out its parts one by one),
    // which could carry the item out of sight: until they settle, every new layout places it
    // again. A scroll or a group opened by the user ends that.
    Timer {
        id: _settleTimer
        interval: 1000
    }
    onMovementStarted: _settleTimer.stop()
    onContentHeightChanged: Qt.callLater(_keepWithinRows)

    // Rows that shrank, or a placing on row heights not yet known, can leave the view past the
    // last row, with the rows above out of sight and empty panel below: back to the last row.
    function _keepWithinRows() {
        const end = Math.max(originY, originY + contentHeight - height)
        if (contentY > end) {
            cancelFlick()
            contentY = end
            forceLayout()
        }
    }

    function _currentRow() {
        if (!_missionController || !_missionController.currentPlanViewItem || !model) {
            return -1
        }
        return rowAtIndex(model.indexForObject(_missionController.currentPlanViewItem))
    }

    function _placeCurrentItem() {
        const row = _currentRow()
        // Only while shown: a hidden tree has no row sizes to lay out.
        if (row < 0 || !visible || width <= 0) {
            return
        }
        forceLayout()
        positionViewAtRow(row, TableView.Contain)
        _keepWithinRows()
    }

    // The item last brought into view: a recalculation that keeps the current item (the home's
    // ground height coming in, a setting) leaves the groups the user opened where they are.
    property var _placedItem: null

    function _expandCurrentItem() {
        if (!_missionController || !_missionController.currentPlanViewItem || !model) {
            return
        }
        if (_missionController.currentPlanViewItem === _placedItem) {
            return
        }
        const missionRow = rowAtIndex(_missionController.missionGroupIndex)
        if (missionRow >= 0 && !isExpanded(missionRow)) {
            expand(missionRow)
        }
        if (_currentRow() >= 0) {
            _placedItem = _missionController.currentPlanViewItem
            positionViewAtRow(_currentRow(), TableView.Contain)
            _placeCurrentItem()
            _settleTimer.restart()
        }
    }

    Connections {
        target: _root._missionController
        function onPlanViewStateChanged() { Qt.callLater(_root._expandCurrentItem) }
    }

    Component.onCompleted: {
        if (_missionController) {
            expand(rowAtIndex(_missionController.planFileGroupIndex))
            expand(rowAtIndex(_missionController.missionGroupIndex))
        }
    }

    delegate: Item {
        id: _node
        required property TreeView treeView
        required property bool isTreeNode
        required property bool expanded
        required property int hasChildren
        required property int depth
        required property int row
        required property var object
        required property string nodeType

        implicitWidth: _root.width
        implicitHeight: _loader.item ? _loader.item.implicitHeight : 0
        // The view sizes rows only when it lays them out: an editor that grows (an item made
        // current) would otherwise draw over the rows below it.
        onImplicitHeightChanged: _root._scheduleLayout()
        readonly property bool _isGroup: nodeType.endsWith("Group")
        readonly property bool _enabledInTemplate: nodeType === "planFileGroup" || nodeType === "planFileInfo"
                                                   || nodeType === "defaultsGroup" || nodeType === "defaultsInfo"
        enabled: !_root._templateMode || _enabledInTemplate

        Loader {
            id: _loader
            width: parent.width
            sourceComponent: _node._isGroup ? _groupHeader : _editor
        }

        Component {
            id: _groupHeader
            ZVRButton {
                objectName: "planTree_" + _node.nodeType
                readonly property int _layer: Logic.layerForGroupNodeType(PlanEditLayers.layers, _node.nodeType)
                readonly property string _subtitle: {
                    const pmc = _root.planMasterController
                    switch (_node.nodeType) {
                    case "planFileGroup":
                        return pmc && pmc.currentPlanFileName !== "" ? pmc.currentPlanFileName : qsTr("<Untitled>")
                    case "missionGroup":
                        return qsTr("%1 items").arg(_root._missionController && _root._missionController.visualItems
                                                    ? _root._missionController.visualItems.count - 1 : 0)
                    case "rallyGroup":
                        return qsTr("%1 points").arg(pmc ? pmc.rallyPointController.points.count : 0)
                    }
                    return ""
                }
                icon.source: _layer > 0 ? PlanEditLayers.layerInfo(_layer).icon : ""
                text: (_node.object ? _node.object.objectName : "") + (_subtitle !== "" ? "  " + _subtitle : "")
                onClicked: {
                    // The user picks what to see, as with a scroll: the current item is no
                    // longer placed again, which would push the group just opened away.
                    _settleTimer.stop()
                    if (_layer > 0) {
                        _root.selectLayerGroup(_layer)
                    } else {
                        _root.toggleExpanded(_node.row)
                    }
                }
            }
        }

        Component {
            id: _editor
            Loader {
                objectName: "planTreeEditor_" + _node.nodeType
                width: parent ? parent.width : 0
                height: item ? item.implicitHeight : 0
                source: {
                    switch (_node.nodeType) {
                    case "planFileInfo": return "PlanInfoEditor.qml"
                    case "defaultsInfo": return "MissionDefaultsEditor.qml"
                    case "missionItem": return "MissionItemEditor.qml"
                    case "fenceEditor": return "GeoFenceEditor.qml"
                    case "rallyHeader": return "RallyPointHeaderEditor.qml"
                    case "rallyItem": return "RallyPointItemEditor.qml"
                    case "transformEditor": return "TransformEditor.qml"
                    }
                    return ""
                }
                onLoaded: {
                    item.planMasterController = Qt.binding(function() { return _root.planMasterController })
                    item.editorMap = Qt.binding(function() { return _root.editorMap })
                    item.object = Qt.binding(function() { return _node.object })
                    item.width = Qt.binding(function() { return width })
                }
            }
        }
    }
}
