#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

class Fact;
class FactMetaData;
class SettingsFact;

// The optics of the camera a pattern plans with. Each value persists under the owner's
// settings group, so a new pattern starts from the camera used last.
class CameraOptics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_MOC_INCLUDE("Fact.h")
    Q_PROPERTY(Fact *sensorWidth READ sensorWidth CONSTANT)
    Q_PROPERTY(Fact *sensorHeight READ sensorHeight CONSTANT)
    Q_PROPERTY(Fact *imageWidth READ imageWidth CONSTANT)
    Q_PROPERTY(Fact *imageHeight READ imageHeight CONSTANT)
    Q_PROPERTY(Fact *focalLength READ focalLength CONSTANT)
    Q_PROPERTY(Fact *landscape READ landscape CONSTANT)
    Q_PROPERTY(Fact *fixedOrientation READ fixedOrientation CONSTANT)
    Q_PROPERTY(Fact *minTriggerInterval READ minTriggerInterval CONSTANT)

public:
    CameraOptics(const QString &settingsGroup, QObject *parent = nullptr);
    ~CameraOptics() override;

    Fact *sensorWidth() const;
    Fact *sensorHeight() const;
    Fact *imageWidth() const;
    Fact *imageHeight() const;
    Fact *focalLength() const;
    Fact *landscape() const;
    Fact *fixedOrientation() const;
    Fact *minTriggerInterval() const;

    bool dirty() const { return _dirty; }
    void setDirty(bool dirty);

    void save(QJsonObject &json) const;
    bool load(const QJsonObject &json, QString &errorString);

signals:
    void dirtyChanged(bool dirty);

private:
    bool _dirty = false;
    QMap<QString, FactMetaData *> _metaDataMap;
    SettingsFact *_sensorWidthFact = nullptr;
    SettingsFact *_sensorHeightFact = nullptr;
    SettingsFact *_imageWidthFact = nullptr;
    SettingsFact *_imageHeightFact = nullptr;
    SettingsFact *_focalLengthFact = nullptr;
    SettingsFact *_landscapeFact = nullptr;
    SettingsFact *_fixedOrientationFact = nullptr;
    SettingsFact *_minTriggerIntervalFact = nullptr;
};
