pragma Singleton

import QtQuick
import QtQuick.Window

import ZVR
import Zelvaro

// Sizes of the interface in multiples of the default font's character size, so that
// every view follows the screen, the platform font and the user's scale setting.
Item {
    id: _screenTools

    property real defaultFontPointSize: 10
    property real platformFontPointSize: 10

    readonly property real smallFontPointRatio: 0.75
    readonly property real mediumFontPointRatio: 1.25
    readonly property real largeFontPointRatio: 1.5

    property real defaultFontPixelHeight: 10
    property real smallFontPixelHeight: defaultFontPixelHeight * smallFontPointRatio
    property real mediumFontPixelHeight: defaultFontPixelHeight * mediumFontPointRatio
    property real largeFontPixelHeight: defaultFontPixelHeight * largeFontPointRatio

    property real defaultFontPixelWidth: 10
    property real smallFontPixelWidth: defaultFontPixelWidth * smallFontPointRatio
    property real mediumFontPixelWidth: defaultFontPixelWidth * mediumFontPointRatio
    property real largeFontPixelWidth: defaultFontPixelWidth * largeFontPointRatio

    property real defaultFontDescent: 0
    property real defaultDialogControlSpacing: defaultFontPixelHeight / 2

    property real smallFontPointSize: 10
    property real mediumFontPointSize: 10
    property real largeFontPointSize: 10

    property real toolbarHeight: 0

    // Some platforms report no density at all; 96 dpi keeps every division finite.
    readonly property real _screenPixelDensity: Screen.pixelDensity > 0 ? Screen.pixelDensity : 96 / 25.4
    readonly property var _options: (Zelvaro.corePlugin && Zelvaro.corePlugin.options) ? Zelvaro.corePlugin.options : null
    property real realPixelDensity: {
        if (_options && _options.devicePixelDensity > 0) {
            return _options.devicePixelDensity
        }
        // Android devices that claim a screen wider than 300 mm misreport their density.
        if (ScreenToolsController.isAndroid && (Screen.width / _screenPixelDensity) > 300) {
            return _screenPixelDensity * 2
        }
        return _screenPixelDensity
    }

    property real screenWidth: ScreenToolsController.fakeMobile ? 731 : Screen.width
    property real screenHeight: ScreenToolsController.fakeMobile ? 411 : Screen.height

    property bool isAndroid: ScreenToolsController.isAndroid
    property bool isiOS: ScreenToolsController.isiOS
    property bool isMobile: ScreenToolsController.isMobile
    property bool isWindows: ScreenToolsController.isWindows
    property bool isDebug: ScreenToolsController.isDebug
    property bool isLinux: ScreenToolsController.isLinux
    property bool isSerialAvailable: ScreenToolsController.isSerialAvailable
    property bool isFakeMobile: ScreenToolsController.fakeMobile
    property bool isMac: ScreenToolsController.isMacOS

    property bool isTinyScreen: (Screen.width / realPixelDensity) < 120
    property bool isShortScreen: ((Screen.height / realPixelDensity) < 120) || (ScreenToolsController.isMobile && Screen.width > 0 && (Screen.height / Screen.width) < 0.6)
    property bool isHugeScreen: (Screen.width / realPixelDensity) >= (23.5 * 25.4)

    readonly property real minTouchMillimeters: 5
    property real minTouchPixels: 0

    property real implicitButtonWidth: Math.round(defaultFontPixelWidth * 5.0)
    property real implicitButtonHeight: Math.round(defaultFontPixelHeight * 1.6)
    property real implicitCheckBoxHeight: Math.round(defaultFontPixelHeight * 1.0)
    property real implicitRadioButtonHeight: implicitCheckBoxHeight
    property real implicitTextFieldWidth: defaultFontPixelWidth * 10
    property real implicitTextFieldHeight: implicitButtonHeight
    property real implicitComboBoxHeight: implicitButtonHeight
    property real implicitComboBoxWidth: implicitButtonWidth
    property real comboBoxPadding: defaultFontPixelWidth
    property real implicitSliderHeight: defaultFontPixelHeight
    property real defaultBorderRadius: defaultFontPixelWidth / 2
    // Odd, so that a check mark can be centred.
    property real checkBoxIndicatorSize: 2 * Math.floor(defaultFontPixelHeight / 2) + 1
    property real radioButtonIndicatorSize: checkBoxIndicatorSize

    readonly property string normalFontFamily: ScreenToolsController.normalFontFamily
    readonly property string fixedFontFamily: ScreenToolsController.fixedFontFamily

    readonly property var _uiScaleFact: (Zelvaro.settingsManager && Zelvaro.settingsManager.appSettings) ? Zelvaro.settingsManager.appSettings.uiScalePercent : null
    property bool _measured: false

    function mouseX() { return ScreenToolsController.mouseX() }
    function mouseY() { return ScreenToolsController.mouseY() }

    function printScreenStats() {
        console.log("ScreenTools: Screen.width: " + Screen.width + " Screen.height: " + Screen.height + " Screen.pixelDensity: " + Screen.pixelDensity)
    }

    function _setBasePointSize(pointSize) {
        if (!(pointSize > 0)) {
            return
        }
        _textMeasure.font.pointSize = pointSize
        defaultFontPointSize = pointSize
        defaultFontPixelHeight = Math.round(_textMeasure.contentHeight / 2.0) * 2
        defaultFontPixelWidth = Math.round(_textMeasure.contentWidth / 2.0) * 2
        defaultFontDescent = ScreenToolsController.defaultFontDescent(defaultFontPointSize)
        smallFontPointSize = pointSize * smallFontPointRatio
        mediumFontPointSize = pointSize * mediumFontPointRatio
        largeFontPointSize = pointSize * largeFontPointRatio
        minTouchPixels = Math.round(minTouchMillimeters * realPixelDensity)
        if (minTouchPixels / Screen.height > 0.15) {
            minTouchPixels = defaultFontPixelHeight * 3
        }
        toolbarHeight = defaultFontPixelHeight * 3 * (_options ? _options.toolbarHeightMultiplier : 1.0)
    }

    function _uiScalePercent() {
        if (!_uiScaleFact) {
            return 100
        }
        var percent = _uiScaleFact.value
        if (percent < _uiScaleFact.min || percent > _uiScaleFact.max) {
            percent = 100
            _uiScaleFact.value = 100
        }
        return percent
    }

    function _startupMeasure() {
        if (ScreenToolsController.isMobile) {
            if (ScreenToolsController.isiOS) {
                platformFontPointSize = Screen.width < 570 ? 12 : 14
            } else {
                platformFontPointSize = (Screen.width / realPixelDensity) < 120 ? 11 : 14
            }
        } else {
            platformFontPointSize = _defaultFont.font.pointSize > 0 ? _defaultFont.font.pointSize : 10
        }
        _setBasePointSize(platformFontPointSize * _uiScalePercent() / 100)
        _measured = true
    }

    onRealPixelDensityChanged: {
        if (_measured) {
            _setBasePointSize(defaultFontPointSize)
        }
    }

    Connections {
        target: _screenTools._uiScaleFact
        ignoreUnknownSignals: true
        function onValueChanged() {
            if (_screenTools._measured) {
                _screenTools._setBasePointSize(_screenTools.platformFontPointSize * _screenTools._uiScaleFact.value / 100)
            }
        }
    }

    Text {
        id: _defaultFont
        text: "X"
        visible: false
    }

    Text {
        id: _textMeasure
        text: "X"
        font.family: _screenTools.normalFontFamily
        visible: false
        Component.onCompleted: _screenTools._startupMeasure()
    }
}
