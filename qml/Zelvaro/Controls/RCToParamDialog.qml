import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// Binds an RC tuning channel to a parameter: the vehicle then maps the channel onto it.
ZVRPopupDialog {
    id: _root
    title: qsTr("RC To Param")
    buttons: Dialog.Cancel | Dialog.Ok
    acceptButtonEnabled: _controller.ready && _validationError === ""

    property alias tuningFact: _controller.tuningFact

    // Only numbers, a scale within -1..1 and min <= center <= max inside the parameter's range go out.
    readonly property string _validationError: _controller.validate(_scaleField.text, _centerField.text,
                                                                    _minField.text, _maxField.text)

    RCToParamDialogController { id: _controller }
    ZVRPalette { id: _palette; colorGroupEnabled: true }

    onAccepted: _controller.sendMapping(_tuningCombo.currentIndex, _scaleField.text, _centerField.text,
                                        _minField.text, _maxField.text)

    // A value field as wide as its text: a limit such as 3.4e38 has some forty digits, all of
    // which Ok sends.
    component ValueField: ZVRTextField {
        Layout.fillWidth: true
        Layout.preferredWidth: Math.max(ScreenTools.defaultFontPixelWidth * 16,
                                        contentWidth + leftPadding + rightPadding + ScreenTools.defaultFontPixelWidth)
    }

    ColumnLayout {
        width: Math.max(ScreenTools.defaultFontPixelWidth * 50, implicitWidth)
        spacing: ScreenTools.defaultDialogControlSpacing

        ZVRLabel {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: qsTr("Bind an RC Channel to a parameter value. Tuning IDs can be mapped to an RC Channel from Radio Setup page.")
        }

        ZVRLabel {
            objectName: "waitingLabel"
            Layout.fillWidth: true
            text: qsTr("Waiting on parameter update from Vehicle.")
            visible: !_controller.ready
        }

        GridLayout {
            Layout.fillWidth: true
            columns: 2
            enabled: _controller.ready

            ZVRLabel { text: qsTr("Parameter") }
            ZVRLabel { text: _controller.tuningFact ? _controller.tuningFact.name : "" }

            ZVRLabel { text: qsTr("Tuning ID") }
            ZVRComboBox {
                id: _tuningCombo
                objectName: "tuningCombo"
                model: [ 1, 2, 3 ]
                currentIndex: 0
            }

            ZVRLabel { text: qsTr("Scale") }
            ValueField { id: _scaleField; objectName: "scaleField"; text: _controller.scale.valueString }

            ZVRLabel { text: qsTr("Center Value") }
            ValueField { id: _centerField; objectName: "centerField"; text: _controller.center.valueString }

            ZVRLabel { text: qsTr("Min Value") }
            ValueField { id: _minField; objectName: "minField"; text: _controller.min.valueString }

            ZVRLabel { text: qsTr("Max Value") }
            ValueField { id: _maxField; objectName: "maxField"; text: _controller.max.valueString }
        }

        ZVRLabel {
            objectName: "rcToParamValidationLabel"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            visible: _controller.ready && text !== ""
            text: _root._validationError
            color: _palette.warningText
        }

        ZVRLabel {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: qsTr("Double check that all values are correct prior to confirming dialog.")
        }
    }
}
