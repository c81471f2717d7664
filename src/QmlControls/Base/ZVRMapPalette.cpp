#include "ZVRMapPalette.h"

const QColor ZVRMapPalette::_text[2] = {QColor(255, 255, 255), QColor(0, 0, 0)};
const QColor ZVRMapPalette::_textOutline[2] = {QColor(0, 0, 0, 0xc0), QColor(255, 255, 255, 0xc0)};

ZVRMapPalette::ZVRMapPalette(QObject *parent)
    : QObject(parent)
{
}

void ZVRMapPalette::setLightColors(bool lightColors)
{
    if (_lightColors != lightColors) {
        _lightColors = lightColors;
        emit paletteChanged();
    }
}

#include "moc_ZVRMapPalette.cpp"
