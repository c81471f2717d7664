#pragma once

#include "FactGroup.h"

#include <QtCore/QVariantList>

// An onboard generator, from GENERATOR_STATUS, with its status flags as a list of 0/1.
class VehicleGeneratorFactGroup : public FactGroup
{
    Q_OBJECT
    Q_PROPERTY(Fact *status READ status CONSTANT)
    Q_PROPERTY(Fact *genSpeed READ genSpeed CONSTANT)
    Q_PROPERTY(Fact *batteryCurrent READ batteryCurrent CONSTANT)
    Q_PROPERTY(Fact *loadCurrent READ loadCurrent CONSTANT)
    Q_PROPERTY(Fact *powerGenerated READ powerGenerated CONSTANT)
    Q_PROPERTY(Fact *busVoltage READ busVoltage CONSTANT)
    Q_PROPERTY(Fact *rectifierTemp READ rectifierTemp CONSTANT)
    Q_PROPERTY(Fact *batCurrentSetpoint READ batCurrentSetpoint CONSTANT)
    Q_PROPERTY(Fact *genTemp READ genTemp CONSTANT)
    Q_PROPERTY(Fact *runtime READ runtime CONSTANT)
    Q_PROPERTY(Fact *timeMaintenance READ timeMaintenance CONSTANT)
    Q_PROPERTY(QVariantList flagsListGenerator READ flagsListGenerator NOTIFY flagsListGeneratorChanged)

public:
    explicit VehicleGeneratorFactGroup(QObject *parent = nullptr);

    void handleMessage(Vehicle *vehicle, const mavlink_message_t &message) override;
    QList<uint32_t> handledMessageIds() const override { return {MAVLINK_MSG_ID_GENERATOR_STATUS}; }

    Fact *status() { return &_statusFact; }
    Fact *genSpeed() { return &_genSpeedFact; }
    Fact *batteryCurrent() { return &_batteryCurrentFact; }
    Fact *loadCurrent() { return &_loadCurrentFact; }
    Fact *powerGenerated() { return &_powerGeneratedFact; }
    Fact *busVoltage() { return &_busVoltageFact; }
    Fact *rectifierTemp() { return &_rectifierTempFact; }
    Fact *batCurrentSetpoint() { return &_batCurrentSetpointFact; }
    Fact *genTemp() { return &_genTempFact; }
    Fact *runtime() { return &_runtimeFact; }
    Fact *timeMaintenance() { return &_timeMaintenanceFact; }

    QVariantList flagsListGenerator() const { return _flagsListGenerator; }

signals:
    void flagsListGeneratorChanged();

public slots:
    void _updateGeneratorFlags(const QVariant &value);

private:
    int _prevStatus = 0;
    QVariantList _flagsListGenerator;

    Fact _statusFact;
    Fact _genSpeedFact;
    Fact _batteryCurrentFact;
    Fact _loadCurrentFact;
    Fact _powerGeneratedFact;
    Fact _busVoltageFact;
    Fact _batCurrentSetpointFact;
    Fact _rectifierTempFact;
    Fact _genTempFact;
    Fact _runtimeFact;
    Fact _timeMaintenanceFact;
};
