#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QTimer>

#include "ZVRLoggingCategory.h"

class Fact;
class Vehicle;

Q_MOC_INCLUDE("Fact.h")
Q_MOC_INCLUDE("Vehicle.h")

ZVR_DECLARE_LOGGING_CATEGORY(FactPanelControllerLog)

// Base of the controllers behind the pages that show and edit one vehicle's
// parameters: hands out the parameter facts and reports the missing ones.
class FactPanelController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Vehicle *vehicle READ vehicle CONSTANT)

public:
    // The active vehicle, else the offline-editing vehicle; fixed for the controller's life.
    explicit FactPanelController(QObject *parent = nullptr);

    // Registers the QML type "FactPanelController" of the module "ZVR".
    static void registerQmlType();

    Q_INVOKABLE Fact *getParameterFact(int componentId, const QString &name, bool reportMissing = true) const;
    Q_INVOKABLE bool parameterExists(int componentId, const QString &name) const;
    // Asks the autopilot again for each name; missingParametersAvailable() follows once all exist.
    Q_INVOKABLE void getMissingParameters(const QStringList &rgNames);

    Vehicle *vehicle() const { return _vehicle; }

    static constexpr int kMissingParametersRetryMsecs = 500;

protected:
    // Reports every name the component lacks; true when none is missing (or there is no vehicle).
    bool _allParametersExists(int componentId, const QStringList &names) const;

signals:
    void missingParametersAvailable();

private slots:
    void _checkForMissingParameters();

private:
    void _reportMissingParameter(int componentId, const QString &name) const;
    int _resolvedComponentId(int componentId) const;

    Vehicle *_vehicle = nullptr;
    QStringList _missingParametersToGet;
    QTimer _missingParametersTimer;
};
