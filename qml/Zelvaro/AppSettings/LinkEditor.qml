import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// The editor of one link configuration, shown in the page's dialog: adds a new one, or
// edits a copy of a saved one. The link manager decides the copy's fate: accept()
// registers it or copies it back, cancel() deletes it.
ColumnLayout {
    id: _root
    width: ScreenTools.defaultFontPixelWidth * 60
    spacing: ScreenTools.defaultFontPixelHeight / 2

    // The saved configuration to edit; null adds a new one.
    property var originalConfig: null
    property var editingConfig: null
    // Why Ok cannot keep the link as it stands (a nameless entry could not be loaded again from
    // the settings file; a type's page names what it refuses); empty when it can.
    readonly property string refusal: {
        if (editingConfig === null) {
            return ""
        }
        if (_nameField.text.trim() === "") {
            return qsTr("Enter a name for the link.")
        }
        return _settingsLoader.item && _settingsLoader.item.saveRefusal ? _settingsLoader.item.saveRefusal : ""
    }
    readonly property bool acceptable: editingConfig !== null && refusal === ""

    readonly property var _linkManager: Zelvaro.linkManager ? Zelvaro.linkManager : null

    Component.onCompleted: {
        if (!_linkManager) {
            return
        }
        // A new link starts as the first type offered.
        editingConfig = originalConfig ? _linkManager.startConfigurationEditing(originalConfig)
                                       : _linkManager.createConfiguration(0, "")
        if (editingConfig) {
            _nameField.text = editingConfig.name
            _typeCombo.currentIndex = editingConfig.linkType
        }
    }

    // Closed some other way (the page went away): the copy must not be left behind.
    Component.onDestruction: cancel()

    // False when the link's video source or settings were refused: the editor stays open to mend them.
    function accept() {
        const config = editingConfig
        if (!acceptable || !_linkManager) {
            return true
        }
        if (!_videoSource.commit()) {
            return false
        }
        // A type's page refuses what it cannot keep (a UDP port already taken) by false.
        if (_settingsLoader.item && _settingsLoader.item.saveSettings() === false) {
            return false
        }
        config.name = _nameField.text.trim()
        editingConfig = null
        if (!originalConfig) {
            _linkManager.endCreateConfiguration(config)
        } else {
            _linkManager.endConfigurationEditing(originalConfig, config)
        }
        return true
    }

    function cancel() {
        const config = editingConfig
        editingConfig = null
        if (config && _linkManager) {
            _linkManager.cancelConfigurationEditing(config)
        }
    }

    // A new configuration of another type replaces the one being filled in, keeping the flags.
    function _changeType(type) {
        if (!_linkManager || (editingConfig && editingConfig.linkType === type)) {
            return
        }
        const config = _linkManager.createConfiguration(type, "")
        if (!config) {
            return
        }
        const previous = editingConfig
        if (previous) {
            config.autoConnect = previous.autoConnect
            config.highLatency = previous.highLatency
            config.videoSource = previous.videoSource
        }
        editingConfig = config
        if (previous) {
            _linkManager.cancelConfigurationEditing(previous)
        }
    }

    GridLayout {
        Layout.fillWidth: true
        columns: 2
        columnSpacing: ScreenTools.defaultFontPixelWidth
        rowSpacing: ScreenTools.defaultFontPixelHeight / 2

        ZVRLabel { text: qsTr("Name") }

        ZVRTextField {
            id: _nameField
            objectName: "linkNameField"
            Layout.fillWidth: true
            placeholderText: qsTr("Enter a name")
        }

        ZVRLabel { text: qsTr("Type") }

        ZVRComboBox {
            id: _typeCombo
            objectName: "linkTypeCombo"
            Layout.fillWidth: true
            visible: !_root.originalConfig
            model: _root._linkManager ? _root._linkManager.linkTypeStrings : []
            onActivated: (index) => _root._changeType(index)
        }

        ZVRLabel {
            objectName: "linkTypeLabel"
            visible: !!_root.originalConfig
            text: _root.editingConfig && _root._linkManager ? _root._linkManager.linkTypeStrings[_root.editingConfig.linkType] : ""
        }
    }

    ZVRCheckBox {
        objectName: "linkAutoConnectCheckBox"
        text: qsTr("Automatically Connect on Start")
        checked: _root.editingConfig ? _root.editingConfig.autoConnect : false
        enabled: _root.editingConfig !== null
        onClicked: _root.editingConfig.autoConnect = checked
    }

    ZVRCheckBox {
        objectName: "linkHighLatencyCheckBox"
        text: qsTr("High Latency")
        checked: _root.editingConfig ? _root.editingConfig.highLatency : false
        enabled: _root.editingConfig !== null
        onClicked: _root.editingConfig.highLatency = checked
    }

    ZVRLabel {
        text: _root.editingConfig ? _root.editingConfig.settingsTitle : ""
        font.bold: true
        visible: text !== ""
    }

    Loader {
        id: _settingsLoader
        Layout.fillWidth: true
        source: _root.editingConfig ? _root.editingConfig.settingsURL : ""
        onLoaded: item.linkConfig = Qt.binding(function() { return _root.editingConfig })
    }

    VideoSourceHistory {
        id: _videoSource
        objectName: "linkVideoSource"
        linkMode: true
        linkConfig: _root.editingConfig
    }
}
