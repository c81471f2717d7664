#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

class Fact;

// One selectable ArduPilot frame class with its pictures and, for copters, the frame
// types the vehicle offers for it. The picture follows FRAME_TYPE live.
class APMFrameClass : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name MEMBER _name CONSTANT)
    Q_PROPERTY(int frameClass MEMBER _frameClass CONSTANT)
    Q_PROPERTY(int frameType READ frameType NOTIFY frameTypeChanged)
    Q_PROPERTY(QStringList frameTypeEnumStrings MEMBER _frameTypeEnumStrings CONSTANT)
    Q_PROPERTY(QVariantList frameTypeEnumValues MEMBER _frameTypeEnumValues CONSTANT)
    Q_PROPERTY(int defaultFrameType MEMBER _defaultFrameType CONSTANT)
    Q_PROPERTY(QString imageResource READ imageResource NOTIFY imageResourceChanged)
    Q_PROPERTY(QString imageResourceDefault MEMBER _imageResourceDefault CONSTANT)
    Q_PROPERTY(bool frameTypeSupported MEMBER _frameTypeSupported CONSTANT)

public:
    APMFrameClass(const QString &name, bool copter, int frameClass, Fact *frameTypeFact, QObject *parent = nullptr);

    int frameType() const;
    QString imageResource() const;
    QString imageResourceDefault() const { return _imageResourceDefault; }
    int defaultFrameType() const { return _defaultFrameType; }
    QVariantList frameTypeEnumValues() const { return _frameTypeEnumValues; }
    QStringList frameTypeEnumStrings() const { return _frameTypeEnumStrings; }
    bool frameTypeSupported() const { return _frameTypeSupported; }

    // "/qmlimages/Airframe/<name>" for a copter frame class and type; type -1 takes the
    // class's first row, a row without a type takes any type. AirframeUnknown when no row matches.
    static QString copterImage(int frameClass, int frameType);
    static QString roverImage(int frameClass);

signals:
    void imageResourceChanged();
    void frameTypeChanged();

private:
    const QString _name;
    const bool _copter;
    const int _frameClass;
    Fact *const _frameTypeFact;
    QStringList _frameTypeEnumStrings;
    QVariantList _frameTypeEnumValues;
    int _defaultFrameType = -1;
    QString _imageResourceDefault;
    bool _frameTypeSupported = false;
};
