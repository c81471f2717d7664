#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>

#include <functional>

// Declares one named colour: the colour itself for this palette's theme and group,
// plus its four values as text for pickers.
#define ZVR_PALETTE_COLOR(name, setName)                                                           \
    Q_PROPERTY(QColor name READ name WRITE setName NOTIFY paletteChanged)                          \
    Q_PROPERTY(QStringList name##Colors READ name##Colors NOTIFY paletteChanged)                   \
public:                                                                                            \
    QColor name() const { return _color(QStringLiteral(#name)); }                                  \
    QStringList name##Colors() const { return _colorList(QStringLiteral(#name)); }                 \
    void setName(const QColor &color) { _setColor(QStringLiteral(#name), color); }                 \
private:

// The named colours of the interface. The theme is process-wide; the colour group
// (enabled or disabled) belongs to each palette, so a control whose palette follows
// its own enabled state greys out by itself.
class ZVRPalette : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(Theme globalTheme READ globalTheme WRITE setGlobalThemeProperty NOTIFY paletteChanged)
    Q_PROPERTY(bool colorGroupEnabled READ colorGroupEnabled WRITE setColorGroupEnabled NOTIFY paletteChanged)
    Q_PROPERTY(QStringList colors READ colors CONSTANT)

    ZVR_PALETTE_COLOR(window, setWindow)
    ZVR_PALETTE_COLOR(windowTransparent, setWindowTransparent)
    ZVR_PALETTE_COLOR(windowShadeLight, setWindowShadeLight)
    ZVR_PALETTE_COLOR(windowShade, setWindowShade)
    ZVR_PALETTE_COLOR(windowShadeDark, setWindowShadeDark)
    ZVR_PALETTE_COLOR(text, setText)
    ZVR_PALETTE_COLOR(warningText, setWarningText)
    ZVR_PALETTE_COLOR(button, setButton)
    ZVR_PALETTE_COLOR(buttonBorder, setButtonBorder)
    ZVR_PALETTE_COLOR(buttonText, setButtonText)
    ZVR_PALETTE_COLOR(buttonHighlight, setButtonHighlight)
    ZVR_PALETTE_COLOR(buttonHighlightText, setButtonHighlightText)
    ZVR_PALETTE_COLOR(primaryButton, setPrimaryButton)
    ZVR_PALETTE_COLOR(primaryButtonText, setPrimaryButtonText)
    ZVR_PALETTE_COLOR(textField, setTextField)
    ZVR_PALETTE_COLOR(textFieldText, setTextFieldText)
    ZVR_PALETTE_COLOR(mapButton, setMapButton)
    ZVR_PALETTE_COLOR(mapButtonHighlight, setMapButtonHighlight)
    ZVR_PALETTE_COLOR(mapIndicator, setMapIndicator)
    ZVR_PALETTE_COLOR(mapIndicatorChild, setMapIndicatorChild)
    ZVR_PALETTE_COLOR(mapWidgetBorderLight, setMapWidgetBorderLight)
    ZVR_PALETTE_COLOR(mapWidgetBorderDark, setMapWidgetBorderDark)
    ZVR_PALETTE_COLOR(mapMissionTrajectory, setMapMissionTrajectory)
    ZVR_PALETTE_COLOR(brandingPurple, setBrandingPurple)
    ZVR_PALETTE_COLOR(brandingBlue, setBrandingBlue)
    ZVR_PALETTE_COLOR(colorGreen, setColorGreen)
    ZVR_PALETTE_COLOR(colorYellow, setColorYellow)
    ZVR_PALETTE_COLOR(colorYellowGreen, setColorYellowGreen)
    ZVR_PALETTE_COLOR(colorOrange, setColorOrange)
    ZVR_PALETTE_COLOR(colorRed, setColorRed)
    ZVR_PALETTE_COLOR(colorGrey, setColorGrey)
    ZVR_PALETTE_COLOR(colorBlue, setColorBlue)
    ZVR_PALETTE_COLOR(alertBackground, setAlertBackground)
    ZVR_PALETTE_COLOR(alertBorder, setAlertBorder)
    ZVR_PALETTE_COLOR(alertText, setAlertText)
    ZVR_PALETTE_COLOR(missionItemEditor, setMissionItemEditor)
    ZVR_PALETTE_COLOR(statusFailedText, setStatusFailedText)
    ZVR_PALETTE_COLOR(statusPassedText, setStatusPassedText)
    ZVR_PALETTE_COLOR(statusPendingText, setStatusPendingText)
    ZVR_PALETTE_COLOR(surveyPolygonInterior, setSurveyPolygonInterior)
    ZVR_PALETTE_COLOR(surveyPolygonTerrainCollision, setSurveyPolygonTerrainCollision)
    ZVR_PALETTE_COLOR(toolbarBackground, setToolbarBackground)
    ZVR_PALETTE_COLOR(toolStripFGColor, setToolStripFGColor)
    ZVR_PALETTE_COLOR(toolStripHoverColor, setToolStripHoverColor)
    ZVR_PALETTE_COLOR(groupBorder, setGroupBorder)
    ZVR_PALETTE_COLOR(modifiedParamValue, setModifiedParamValue)
    ZVR_PALETTE_COLOR(photoCaptureButtonColor, setPhotoCaptureButtonColor)
    ZVR_PALETTE_COLOR(videoCaptureButtonColor, setVideoCaptureButtonColor)

public:
    enum Theme {
        Light = 0,
        Dark,
        cMaxTheme
    };
    Q_ENUM(Theme)

    enum ColorGroup {
        ColorGroupDisabled = 0,
        ColorGroupEnabled,
        cMaxColorGroup
    };

    // The four values of one colour: [theme][group].
    struct PaletteColorInfo {
        QColor color[cMaxTheme][cMaxColorGroup];
    };

    // Lets the edition change a colour while the table is built; called once per
    // colour, in table order, at the first construction of any palette.
    using PaletteOverrideHook = std::function<void(const QString &name, PaletteColorInfo &colorInfo)>;
    static void setPaletteOverrideHook(PaletteOverrideHook hook);

    explicit ZVRPalette(QObject *parent = nullptr);
    ~ZVRPalette() override;

    QStringList colors() const { return _colors; }

    bool colorGroupEnabled() const { return _colorGroupEnabled; }
    void setColorGroupEnabled(bool enabled);

    static Theme globalTheme() { return _theme; }
    static void setGlobalTheme(Theme newTheme);

signals:
    void paletteChanged();

private:
    void setGlobalThemeProperty(Theme newTheme) { setGlobalTheme(newTheme); }

    QColor _color(const QString &name) const;
    QStringList _colorList(const QString &name) const;
    void _setColor(const QString &name, const QColor &color);
    static void _signalPaletteChangeToAll();

    static void _buildMap();

    bool _colorGroupEnabled = true;

    static Theme _theme;
    static QMap<int, QMap<int, QMap<QString, QColor>>> _colorInfoMap;
    static QStringList _colors;
    static QList<ZVRPalette *> _paletteObjects;
    static PaletteOverrideHook _overrideHook;
};

#undef ZVR_PALETTE_COLOR
