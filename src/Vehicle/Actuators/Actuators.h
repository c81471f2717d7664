#pragma once

#include <QtCore/QJsonDocument>
#include <QtCore/QObject>
#include <QtCore/QString>

class Vehicle;

// The vehicle's actuator model. For now it keeps the actuator metadata that component
// information delivers, until the model is built from it.
class Actuators : public QObject
{
    Q_OBJECT

public:
    Actuators(QObject *parent, Vehicle *vehicle);

    // document null: the file could not be read as JSON; the reason is kept in loadError.
    void load(const QString &jsonFile, const QJsonDocument &document);

    const QJsonDocument &jsonMetadata() const { return _jsonMetadata; }
    QString loadError() const { return _loadError; }
    Vehicle *vehicle() const { return _vehicle; }

private:
    QJsonDocument _jsonMetadata;
    QString _loadError;
    Vehicle *_vehicle = nullptr;
};
