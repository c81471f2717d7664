#include "APMFrameClass.h"

#include "Fact.h"

namespace {

struct CopterFrameImage
{
    int frameClass;
    int frameType; // -1: any type
    const char *image;
};

// The first matching row wins, so the order matters.
constexpr CopterFrameImage kCopterFrameImages[] = {
    {1, 1, "QuadRotorX"},        {1, 0, "QuadRotorPlus"},        {1, 2, "QuadRotorWide"},     {1, 3, "QuadRotorH"},
    {1, 4, "QuadRotorVTail"},    {1, 5, "QuadRotorATail"},       {2, 1, "HexaRotorX"},        {2, 0, "HexaRotorPlus"},
    {3, 1, "OctoRotorX"},        {3, 0, "OctoRotorPlus"},        {3, 2, "OctoRotorV"},        {3, 3, "OctoRotorH"},
    {4, 1, "OctoRotorXCoaxial"}, {4, 0, "OctoRotorPlusCoaxial"}, {4, 2, "OctoRotorVCoaxial"}, {4, 3, "OctoRotorHCoaxial"},
    {5, 10, "Y6B"},              {5, 11, "Y6F"},                 {12, 1, "DodecaRotorXCoaxial"},
    {12, 0, "DodecaRotorPlusCoaxial"}, {6, -1, "Helicopter"},   {7, -1, "YPlus"},
};
QString imagePath(const char *name)
{
    return QStringLiteral("/qmlimages/Airframe/%1").arg(QLatin1String(name));
}

} // namespace

APMFrameClass::APMFrameClass(const QString &name, bool copter, int frameClass, Fact *frameTypeFact, QObject *parent)
    : QObject(parent)
    , _name(name)
    , _copter(copter)
    , _frameClass(frameClass)
    , _frameTypeFact(frameTypeFact)
{
    if (_frameTypeFact) {
        connect(_frameTypeFact, &Fact::rawValueChanged, this, &APMFrameClass::imageResourceChanged);
        connect(_frameTypeFact, &Fact::rawValueChanged, this, &APMFrameClass::frameTypeChanged);
    }

    if (!_copter) {
        _imageResourceDefault = imageResource();
        return;
    }

    QList<int> candidates;
    bool matched = false;
    for (const CopterFrameImage &row : kCopterFrameImages) {
        if (row.frameClass != _frameClass) {
            continue;
        }
        if (!matched) {
            matched = true;
            _defaultFrameType = row.frameType;
            _imageResourceDefault = imagePath(row.image);
        }
        if (row.frameType != -1) {
            candidates.append(row.frameType);
        }
    }
    if (!matched) {
        _imageResourceDefault = QStringLiteral("/qmlimages/Airframe/AirframeUnknown.svg");
    }
    if (_frameTypeFact) {
        const QVariantList values = _frameTypeFact->enumValues();
        const QStringList strings = _frameTypeFact->enumStrings();
        for (int candidate : candidates) {
            for (qsizetype k = 0; k < values.size() && k < strings.size(); k++) {
                if (values.at(k).toInt() == candidate) {
                    _frameTypeEnumValues.append(candidate);
                    _frameTypeEnumStrings.append(strings.at(k));
                    break;
                }
            }
        }
    }
    _frameTypeSupported = _defaultFrameType != -1;
}

int APMFrameClass::frameType() const
{
    return _frameTypeFact ? _frameTypeFact->rawValue().toInt() : -1;
}

QString APMFrameClass::imageResource() const
{
    return _copter ? copterImage(_frameClass, frameType()) : roverImage(_frameClass);
}

QString APMFrameClass::copterImage(int frameClass, int frameType)
{
    for (const CopterFrameImage &row : kCopterFrameImages) {
        // A class whose row names no type (tri, heli) ignores FRAME_TYPE, so any value shows its picture.
        if (row.frameClass == frameClass && (frameType == -1 || row.frameType == frameType || row.frameType == -1)) {
            return imagePath(row.image);
        }
    }
    return imagePath("AirframeUnknown");
}

QString APMFrameClass::roverImage(int frameClass)
{
    switch (frameClass) {
    case 1:
        return imagePath("Rover");
    case 2:
        return imagePath("Boat");
    default:
        return imagePath("AirframeUnknown");
    }
}

#include "moc_APMFrameClass.cpp"
