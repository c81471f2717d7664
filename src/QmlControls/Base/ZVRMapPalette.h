#pragma once

#include <QtCore/QObject>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>

// Colours of text drawn straight over a map: light text on satellite imagery,
// dark text on street maps, each with a contrasting outline.
class ZVRMapPalette : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool lightColors READ lightColors WRITE setLightColors NOTIFY paletteChanged)
    Q_PROPERTY(QColor text READ text NOTIFY paletteChanged)
    Q_PROPERTY(QColor textOutline READ textOutline NOTIFY paletteChanged)

public:
    explicit ZVRMapPalette(QObject *parent = nullptr);

    bool lightColors() const { return _lightColors; }
    void setLightColors(bool lightColors);

    QColor text() const { return _text[_lightColors ? 0 : 1]; }
    QColor textOutline() const { return _textOutline[_lightColors ? 0 : 1]; }

signals:
    void paletteChanged();
    void lightColorsChanged(bool lightColors);

private:
    bool _lightColors = false;

    static const QColor _text[2];
    static const QColor _textOutline[2];
};
