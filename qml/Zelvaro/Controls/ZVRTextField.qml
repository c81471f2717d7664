import QtQuick
import QtQuick.Controls

import ZVR
import Zelvaro.Controls

TextField {
    id: control
    activeFocusOnPress: true
    color: _palette.textFieldText
    selectionColor: _palette.textFieldText
    selectedTextColor: _palette.textField
    antialiasing: true
    font.pointSize: ScreenTools.defaultFontPointSize
    font.family: ScreenTools.normalFontFamily
    inputMethodHints: numericValuesOnly && !ScreenTools.isiOS ? Qt.ImhFormattedNumbersOnly : Qt.ImhNone
    EnterKey.type: Qt.EnterKeyDone
    topPadding: ScreenTools.defaultFontPixelHeight / 3
    bottomPadding: topPadding
    leftPadding: topPadding
    rightPadding: topPadding + _unitsHelpLayout.width + (activeFocus ? 2 : topPadding)

    property bool showUnits: false
    property bool showHelp: false
    property string unitsLabel: ""
    property string extraUnitsLabel: ""
    property bool numericValuesOnly: false
    property alias textColor: control.color
    property bool validationError: false

    signal helpClicked()

    property var _previousValidValue: undefined
    property string _validationErrorText: ""
    property bool _errorCounted: false

    ZVRPalette { id: _palette; colorGroupEnabled: control.enabled }

    // The main window counts fields in error; a field outside it has no count to keep.
    function _adjustErrorCount(delta) {
        if (typeof globals !== "undefined" && globals) {
            globals.validationErrorCount += delta
        }
    }

    function showValidationError(errorText, previousValidValue, countsTowardsTotal) {
        if (countsTowardsTotal === undefined) {
            countsTowardsTotal = true
        }
        _validationErrorText = errorText
        _previousValidValue = previousValidValue
        _validationToolTip.visible = true
        if (!validationError) {
            validationError = true
            if (countsTowardsTotal) {
                _adjustErrorCount(1)
            }
        }
    }

    function clearValidationError(countsTowardsTotal) {
        if (countsTowardsTotal === undefined) {
            countsTowardsTotal = true
        }
        _validationToolTip.visible = false
        _previousValidValue = undefined
        if (validationError) {
            validationError = false
            if (countsTowardsTotal) {
                _adjustErrorCount(-1)
            }
        }
    }

    function checkActiveFocus() {
        if (activeFocus) {
            selectAll()
            if (validationError) {
                _validationToolTip.visible = true
            }
        } else {
            _validationToolTip.visible = false
        }
    }

    onActiveFocusChanged: checkActiveFocus()
    Component.onCompleted: checkActiveFocus()
    onEditingFinished: {
        if (ScreenTools.isMobile) {
            focus = false
        }
    }

    // The error and the value held, which a click on the tip puts back.
    ToolTip {
        id: _validationToolTip
        objectName: "validationToolTip"
        text: control._previousValidValue !== undefined && String(control._previousValidValue) !== ""
              ? control._validationErrorText + "\n" + qsTr("Last valid value: %1").arg(control._previousValidValue)
              : control._validationErrorText
        visible: false

        MouseArea {
            anchors.fill: parent
            onClicked: {
                if (control._previousValidValue !== undefined) {
                    control.text = control._previousValidValue
                    control.clearValidationError()
                }
            }
        }
    }

    background: Rectangle {
        border.width: control.validationError ? 2 : (_palette.globalTheme === ZVRPalette.Light ? 1 : 0)
        border.color: control.validationError ? _palette.colorRed : _palette.buttonBorder
        radius: ScreenTools.defaultBorderRadius
        color: _palette.textField
        implicitWidth: ScreenTools.implicitTextFieldWidth
        implicitHeight: ScreenTools.implicitTextFieldHeight

        Row {
            id: _unitsHelpLayout
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.right: parent.right
            anchors.rightMargin: control.activeFocus ? 2 : control.topPadding
            layoutDirection: Qt.RightToLeft
            spacing: ScreenTools.defaultFontPixelWidth / 4

            Rectangle {
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.topMargin: 2
                anchors.bottomMargin: 2
                anchors.rightMargin: 1
                width: _helpLabel.contentWidth * 3
                color: control.color
                visible: control.showHelp && control.activeFocus

                Text {
                    id: _helpLabel
                    anchors.centerIn: parent
                    text: qsTr("?")
                    color: _palette.textField
                    font.family: ScreenTools.normalFontFamily
                    font.pointSize: ScreenTools.defaultFontPointSize
                }
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.extraUnitsLabel
                color: control.color
                font.family: ScreenTools.normalFontFamily
                font.pointSize: ScreenTools.smallFontPointSize
                visible: control.showUnits && text !== ""
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.unitsLabel
                color: control.color
                font.family: ScreenTools.normalFontFamily
                font.pointSize: control.activeFocus ? ScreenTools.smallFontPointSize : ScreenTools.defaultFontPointSize
                visible: control.showUnits && text !== ""
            }
        }
    }

    // Over the help mark, outside the background: the background lies beneath the text
    // input, which would take the press first.
    MouseArea {
        x: control.width - width - (control.activeFocus ? 2 : control.topPadding)
        width: _unitsHelpLayout.width
        height: control.height
        enabled: control.showHelp && control.activeFocus
        visible: enabled
        onClicked: control.helpClicked()
    }
}
