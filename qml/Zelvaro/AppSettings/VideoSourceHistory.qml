import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The video source as a type and an address, checked before it applies, with the sources
// applied lately. In link mode it edits the source a link configuration carries instead; the
// link editor commits it with the rest of the link.
SettingsGroupLayout {
    id: _root
    Layout.fillWidth: true
    heading: qsTr("Video Source")
    headingDescription: !linkMode && _videoManager && _videoManager.autoStreamConfigured && !_videoManager.videoSourceOverridden
                        ? qsTr("Mavlink camera stream is automatically configured") : ""
    visible: sectionFilter === -1 || sectionFilter === section

    property int section: 0
    property int sectionFilter: -1
    readonly property bool hasVisibleContent: true
    property bool linkMode: false
    // The configuration whose source is edited in link mode.
    property var linkConfig: null

    property string draftType: ""
    property string draftAddress: ""
    property string draftStunServer: ""
    // Why the last apply or commit did not go through; any edit of the draft clears it.
    property string message: ""

    readonly property var _settingsManager: Zelvaro.settingsManager ? Zelvaro.settingsManager : null
    readonly property var _video: _settingsManager ? _settingsManager.videoSettings : null
    readonly property var _videoManager: Zelvaro.videoManager ? Zelvaro.videoManager : null
    // A link's, a camera's or the cloud's source plays instead of the one edited here.
    readonly property bool _overridden: !linkMode && !!_videoManager
                                        && (_videoManager.videoSourceOverridden || _videoManager.autoStreamConfigured)
    readonly property var _available: _video ? _video.availableVideoSources : []
    // One entry per type: the cameras attached share "uvc" and are chosen below it.
    readonly property var _typeEntries: {
        const entries = [{ type: "", label: linkMode ? qsTr("No video") : qsTr("Video Stream Disabled") }]
        let cameras = false
        for (let i = 0; i < _available.length; i++) {
            const entry = _available[i]
            if (entry.type === "uvc") {
                if (!cameras) {
                    cameras = true
                    entries.push({ type: "uvc", label: qsTr("Video device") })
                }
            } else {
                entries.push({ type: entry.type, label: entry.label })
            }
        }
        return entries
    }
    readonly property var _cameraNames: {
        const names = []
        for (let i = 0; i < _available.length; i++) {
            if (_available[i].type === "uvc") {
                names.push(_available[i].label)
            }
        }
        return names
    }
    readonly property bool _addressShown: draftType !== "" && draftType !== "uvc" && !draftType.startsWith("preset.")

    onDraftTypeChanged: message = ""
    onDraftAddressChanged: message = ""
    onDraftStunServerChanged: message = ""
    onLinkConfigChanged: _reset()
    Component.onCompleted: _reset()

    Connections {
        target: _root.linkMode ? null : _root._video
        function onManualSourceChanged() { _root._reset() }
    }

    function _source() {
        return { type: draftType, address: draftAddress, stunServer: draftStunServer }
    }

    function _load(source) {
        draftType = source && source.type ? source.type : ""
        draftAddress = source && source.address ? source.address : ""
        draftStunServer = source && source.stunServer ? source.stunServer : ""
    }

    function _reset() {
        _load(linkMode ? (linkConfig ? linkConfig.videoSource : null) : (_video ? _video.manualSource : null))
    }

    function _typeLabel(type) {
        for (let i = 0; i < _available.length; i++) {
            if (_available[i].type === type) {
                return _available[i].label
            }
        }
        return type !== "" ? type : qsTr("Video source")
    }

    function chooseType(type) {
        draftType = type
        draftAddress = ""
        draftStunServer = ""
    }

    // Checks the draft and makes it the manual source; false, with the reason shown, when refused.
    function apply() {
        if (linkMode || _overridden || !_video) {
            return false
        }
        const source = _source()
        if (!_video.isVideoSourceValid(source)) {
            message = qsTr("Check the source type, address, and port.")
            return false
        }
        if (!_video.applyManualSource(source)) {
            message = qsTr("This video source could not be applied. Check the address and try again.")
            return false
        }
        return true
    }

    // Link mode: stores the draft as the link's source; false, with the reason shown, when the
    // configuration did not keep it as given.
    function commit() {
        if (!linkMode) {
            return false
        }
        const source = _source()
        let kept = false
        if (linkConfig) {
            linkConfig.videoSource = draftType === "" ? {} : source
            const stored = linkConfig.videoSource
            kept = draftType === "" ? !stored.type
                                    : stored.type === source.type && stored.address === source.address
                                      && stored.stunServer === source.stunServer
        }
        if (!kept) {
            message = qsTr("This link source could not be saved.")
        }
        return kept
    }

    ZVRLabel {
        objectName: "videoSourceOverrideText"
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        visible: _root._overridden
        text: {
            if (!_root._videoManager) {
                return ""
            }
            if (!_root._videoManager.videoSourceOverridden) {
                return qsTr("The vehicle's camera announces its own stream; it plays instead of the source below.")
            }
            const description = _root._videoManager.videoSourceOverrideDescription
            // The manager names a link's source by the configuration's name.
            if (description.startsWith("Link: ")) {
                return qsTr("Link \"%1\" carries its own video source; it plays instead of the source below.")
                    .arg(description.substring(6))
            }
            return qsTr("%1 plays instead of the source below.").arg(description)
        }
    }

    FactCheckBoxSlider {
        objectName: "settingsFact_streamEnabled"
        Layout.fillWidth: true
        visible: !_root.linkMode && !!_root._video
        text: _root._video ? _root._video.streamEnabled.shortDescription : ""
        fact: _root._video ? _root._video.streamEnabled : null
    }

    GridLayout {
        Layout.fillWidth: true
        columns: 2
        columnSpacing: ScreenTools.defaultFontPixelWidth
        rowSpacing: ScreenTools.defaultFontPixelHeight / 2
        enabled: !_root._overridden

        ZVRLabel { text: qsTr("Source type") }

        ZVRComboBox {
            id: _typeCombo
            objectName: "videoSourceTypeCombo"
            Layout.fillWidth: true
            model: _root._typeEntries.map(entry => entry.label)
            currentIndex: Math.max(0, _root._typeEntries.findIndex(entry => entry.type === _root.draftType))
            onActivated: (index) => _root.chooseType(_root._typeEntries[index].type)
        }

        ZVRLabel {
            text: qsTr("Video device")
            visible: _root.draftType === "uvc"
        }

        ZVRComboBox {
            objectName: "videoSourceDeviceCombo"
            Layout.fillWidth: true
            visible: _root.draftType === "uvc"
            model: _root._cameraNames
            currentIndex: _root._cameraNames.indexOf(_root.draftAddress)
            onActivated: (index) => _root.draftAddress = _root._cameraNames[index]
        }

        ZVRLabel {
            text: qsTr("Address")
            visible: _root._addressShown
        }

        ZVRTextField {
            objectName: "videoSourceAddressField"
            Layout.fillWidth: true
            visible: _root._addressShown
            text: _root.draftAddress
            placeholderText: _root.draftType === "rtsp" ? qsTr("RTSP stream URL")
                             : _root.draftType === "whep" ? qsTr("WHEP stream URL") : qsTr("Host and port")
            onTextChanged: _root.draftAddress = text
            onAccepted: _root.linkMode ? _root.commit() : _root.apply()
        }

        ZVRLabel {
            text: qsTr("STUN server (optional)")
            visible: _root.draftType === "whep"
        }

        ZVRTextField {
            objectName: "videoSourceStunField"
            Layout.fillWidth: true
            visible: _root.draftType === "whep"
            text: _root.draftStunServer
            onTextChanged: _root.draftStunServer = text
        }
    }

    ZVRLabel {
        objectName: "videoSourceMessage"
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        visible: text !== ""
        color: Zelvaro.globalPalette.warningText
        text: _root.message
    }

    ZVRButton {
        objectName: "videoSourceApplyButton"
        text: qsTr("Apply source")
        visible: !_root.linkMode
        // A refused source is said in words, so the button stays pressable while the draft is wrong.
        enabled: !_root._overridden && !!_root._video
        onClicked: _root.apply()
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: ScreenTools.defaultFontPixelHeight / 4
        visible: !_root.linkMode && _history.count > 0

        ZVRLabel { text: qsTr("Recent sources") }

        Repeater {
            id: _history
            model: _root._video ? _root._video.videoSourceHistory : []

            RowLayout {
                Layout.fillWidth: true
                spacing: ScreenTools.defaultFontPixelWidth

                required property var modelData
                required property int index

                ZVRButton {
                    objectName: "videoSourceHistoryEntry"
                    Layout.fillWidth: true
                    enabled: !_root._overridden
                    text: _root._typeLabel(modelData.type) + " — "
                          + (modelData.address !== "" ? modelData.address : qsTr("Built-in preset"))
                    onClicked: {
                        _root._load(modelData)
                        _root.apply()
                    }
                }

                ZVRButton {
                    objectName: "videoSourceHistoryRemove"
                    text: "×"
                    Accessible.name: qsTr("Remove recent video source")
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Remove recent video source")
                    onClicked: _root._video.removeVideoSourceHistory(index)
                }
            }
        }
    }
}
