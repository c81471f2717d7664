#include "ZVRPalette.h"

#include <QtCore/QDebug>

ZVRPalette::Theme ZVRPalette::_theme = ZVRPalette::Dark;
QMap<int, QMap<int, QMap<QString, QColor>>> ZVRPalette::_colorInfoMap;
QStringList ZVRPalette::_colors;
QList<ZVRPalette *> ZVRPalette::_paletteObjects;
ZVRPalette::PaletteOverrideHook ZVRPalette::_overrideHook;

namespace {

struct ColorRow {
    const char *name;
    const char *lightDisabled;
    const char *lightEnabled;
    const char *darkDisabled;
    const char *darkEnabled;
};

// Table order is the order of the `colors` property.
constexpr ColorRow kColorTable[] = {
    {"window", "#ffffff", "#ffffff", "#222222", "#222222"},
    {"windowTransparent", "#ccffffff", "#ccffffff", "#cc222222", "#cc222222"},
    {"windowShadeLight", "#909090", "#828282", "#707070", "#626262"},
    {"windowShade", "#d9d9d9", "#d9d9d9", "#333333", "#333333"},
    {"windowShadeDark", "#bdbdbd", "#bdbdbd", "#282828", "#282828"},
    {"text", "#9d9d9d", "#333333", "#707070", "#ffffff"},
    {"warningText", "#cc0808", "#cc0808", "#f85761", "#f85761"},
    {"button", "#ffffff", "#ffffff", "#707070", "#626270"},
    {"buttonBorder", "#9d9d9d", "#3A9BDC", "#707070", "#adadb8"},
    {"buttonText", "#9d9d9d", "#333333", "#A6A6A6", "#ffffff"},
    {"buttonHighlight", "#e4e4e4", "#3A9BDC", "#3a3a3a", "#3A9BDC"},
    {"buttonHighlightText", "#2c2c2c", "#ffffff", "#2c2c2c", "#ffffff"},
    {"primaryButton", "#585858", "#8cb3be", "#585858", "#8cb3be"},
    {"primaryButtonText", "#2c2c2c", "#333333", "#2c2c2c", "#000000"},
    {"textField", "#ffffff", "#ffffff", "#707070", "#ffffff"},
    {"textFieldText", "#808080", "#333333", "#000000", "#000000"},
    {"mapButton", "#585858", "#333333", "#585858", "#000000"},
    {"mapButtonHighlight", "#585858", "#be781c", "#585858", "#be781c"},
    {"mapIndicator", "#585858", "#be781c", "#585858", "#be781c"},
    {"mapIndicatorChild", "#585858", "#766043", "#585858", "#766043"},
    {"colorGreen", "#008f2d", "#008f2d", "#00e04b", "#00e04b"},
    {"colorYellow", "#a2a200", "#a2a200", "#ffff00", "#ffff00"},
    {"colorYellowGreen", "#799f26", "#799f26", "#9dbe2f", "#9dbe2f"},
    {"colorOrange", "#bf7539", "#bf7539", "#de8500", "#de8500"},
    {"colorRed", "#b52b2b", "#b52b2b", "#f32836", "#f32836"},
    {"colorGrey", "#808080", "#808080", "#bfbfbf", "#bfbfbf"},
    {"colorBlue", "#1a72ff", "#1a72ff", "#536dff", "#536dff"},
    {"alertBackground", "#eecc44", "#eecc44", "#eecc44", "#eecc44"},
    {"alertBorder", "#808080", "#808080", "#808080", "#808080"},
    {"alertText", "#000000", "#000000", "#000000", "#000000"},
    {"missionItemEditor", "#585858", "#dbfef8", "#585858", "#585d83"},
    {"toolStripHoverColor", "#585858", "#9D9D9D", "#585858", "#585d83"},
    {"statusFailedText", "#9d9d9d", "#000000", "#707070", "#ffffff"},
    {"statusPassedText", "#9d9d9d", "#000000", "#707070", "#ffffff"},
    {"statusPendingText", "#9d9d9d", "#000000", "#707070", "#ffffff"},
    {"toolbarBackground", "#00ffffff", "#00ffffff", "#00222222", "#00222222"},
    {"groupBorder", "#bbbbbb", "#3A9BDC", "#707070", "#707070"},
    {"modifiedParamValue", "#bf7539", "#bf7539", "#de8500", "#de8500"},
    {"brandingPurple", "#4A2C6D", "#4A2C6D", "#4A2C6D", "#4A2C6D"},
    {"brandingBlue", "#48D6FF", "#6045c5", "#48D6FF", "#6045c5"},
    {"toolStripFGColor", "#707070", "#ffffff", "#707070", "#ffffff"},
    {"photoCaptureButtonColor", "#707070", "#ffffff", "#707070", "#ffffff"},
    {"videoCaptureButtonColor", "#f89a9e", "#f32836", "#f89a9e", "#f32836"},
    {"mapWidgetBorderLight", "#ffffff", "#ffffff", "#ffffff", "#ffffff"},
    {"mapWidgetBorderDark", "#000000", "#000000", "#000000", "#000000"},
    {"mapMissionTrajectory", "#be781c", "#be781c", "#be781c", "#be781c"},
    {"surveyPolygonInterior", "green", "green", "green", "green"},
    {"surveyPolygonTerrainCollision", "red", "red", "red", "red"},
};

} // namespace

void ZVRPalette::setPaletteOverrideHook(PaletteOverrideHook hook)
{
    _overrideHook = std::move(hook);
}

ZVRPalette::ZVRPalette(QObject *parent)
    : QObject(parent)
{
    if (_colorInfoMap.isEmpty()) {
        _buildMap();
    }
    _paletteObjects.append(this);
}

ZVRPalette::~ZVRPalette()
{
    if (!_paletteObjects.removeOne(this)) {
        qWarning() << "Internal error";
    }
}

void ZVRPalette::_buildMap()
{
    for (const ColorRow &row : kColorTable) {
        const QString name = QString::fromLatin1(row.name);

        PaletteColorInfo info;
        info.color[Light][ColorGroupDisabled] = QColor::fromString(QLatin1String(row.lightDisabled));
        info.color[Light][ColorGroupEnabled] = QColor::fromString(QLatin1String(row.lightEnabled));
        info.color[Dark][ColorGroupDisabled] = QColor::fromString(QLatin1String(row.darkDisabled));
        info.color[Dark][ColorGroupEnabled] = QColor::fromString(QLatin1String(row.darkEnabled));

        if (_overrideHook) {
            _overrideHook(name, info);
        }

        for (int theme = 0; theme < cMaxTheme; theme++) {
            for (int group = 0; group < cMaxColorGroup; group++) {
                _colorInfoMap[theme][group][name] = info.color[theme][group];
            }
        }
        _colors.append(name);
    }
}

QColor ZVRPalette::_color(const QString &name) const
{
    return _colorInfoMap.value(_theme).value(_colorGroupEnabled ? ColorGroupEnabled : ColorGroupDisabled).value(name);
}

QStringList ZVRPalette::_colorList(const QString &name) const
{
    return {
        _colorInfoMap.value(Light).value(ColorGroupEnabled).value(name).name(),
        _colorInfoMap.value(Light).value(ColorGroupDisabled).value(name).name(),
        _colorInfoMap.value(Dark).value(ColorGroupEnabled).value(name).name(),
        _colorInfoMap.value(Dark).value(ColorGroupDisabled).value(name).name(),
    };
}

void ZVRPalette::_setColor(const QString &name, const QColor &color)
{
    _colorInfoMap[_theme][_colorGroupEnabled ? ColorGroupEnabled : ColorGroupDisabled][name] = color;
    _signalPaletteChangeToAll();
}

void ZVRPalette::setColorGroupEnabled(bool enabled)
{
    _colorGroupEnabled = enabled;
    emit paletteChanged();
}

void ZVRPalette::setGlobalTheme(Theme newTheme)
{
    if (newTheme == _theme) {
        return;
    }
    // Only the two real themes index the table.
    if (newTheme != Light && newTheme != Dark) {
        qWarning() << "ZVRPalette: invalid theme" << static_cast<int>(newTheme);
        return;
    }
    _theme = newTheme;
    _signalPaletteChangeToAll();
}

void ZVRPalette::_signalPaletteChangeToAll()
{
    // A copy: a slot may create or destroy palettes while we emit.
    const QList<ZVRPalette *> palettes = _paletteObjects;
    for (ZVRPalette *palette : palettes) {
        if (_paletteObjects.contains(palette)) {
            emit palette->paletteChanged();
        }
    }
}

#include "moc_ZVRPalette.cpp"
