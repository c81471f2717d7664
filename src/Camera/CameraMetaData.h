#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

// One known camera model of the built-in catalogue: the optics survey planning uses.
class CameraMetaData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString canonicalName READ canonicalName CONSTANT)
    Q_PROPERTY(QString deprecatedTranslatedName READ deprecatedTranslatedName CONSTANT)
    Q_PROPERTY(QString brand READ brand CONSTANT)
    Q_PROPERTY(QString model READ model CONSTANT)
    Q_PROPERTY(double sensorWidth READ sensorWidth CONSTANT)
    Q_PROPERTY(double sensorHeight READ sensorHeight CONSTANT)
    Q_PROPERTY(double imageWidth READ imageWidth CONSTANT)
    Q_PROPERTY(double imageHeight READ imageHeight CONSTANT)
    Q_PROPERTY(double focalLength READ focalLength CONSTANT)
    Q_PROPERTY(bool landscape READ landscape CONSTANT)
    Q_PROPERTY(bool fixedOrientation READ fixedOrientation CONSTANT)
    Q_PROPERTY(double minTriggerInterval READ minTriggerInterval CONSTANT)

public:
    CameraMetaData(const QString &canonicalName, const QString &brand, const QString &model, double sensorWidth,
                   double sensorHeight, double imageWidth, double imageHeight, double focalLength, bool landscape,
                   bool fixedOrientation, double minTriggerInterval, const QString &deprecatedTranslatedName,
                   QObject *parent = nullptr);
    ~CameraMetaData() override;

    // The catalogue in file order, new objects the caller owns; empty on any fault of the file.
    static QList<CameraMetaData *> parseCameraMetaData(
        const QString &fileName = QStringLiteral(":/json/CameraMetaData.json"));

    const QString &canonicalName() const { return _canonicalName; }
    const QString &deprecatedTranslatedName() const { return _deprecatedTranslatedName; }
    const QString &brand() const { return _brand; }
    const QString &model() const { return _model; }
    double sensorWidth() const { return _sensorWidth; } // mm
    double sensorHeight() const { return _sensorHeight; } // mm
    double imageWidth() const { return _imageWidth; } // px
    double imageHeight() const { return _imageHeight; } // px
    double focalLength() const { return _focalLength; } // mm
    bool landscape() const { return _landscape; }
    bool fixedOrientation() const { return _fixedOrientation; }
    double minTriggerInterval() const { return _minTriggerInterval; } // s

private:
    QString _canonicalName;
    QString _brand;
    QString _model;
    double _sensorWidth = 0.0;
    double _sensorHeight = 0.0;
    double _imageWidth = 0.0;
    double _imageHeight = 0.0;
    double _focalLength = 0.0;
    bool _landscape = false;
    bool _fixedOrientation = false;
    double _minTriggerInterval = 0.0;
    QString _deprecatedTranslatedName;
};

Q_DECLARE_METATYPE(CameraMetaData *)
