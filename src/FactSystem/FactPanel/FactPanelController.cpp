#include "FactPanelController.h"

#include "AppMessages.h"
#include "Fact.h"
#include "MultiVehicleManager.h"
#include "ParameterManager.h"
#include "Vehicle.h"

#include <QtCore/QCoreApplication>
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>

#include <utility>

ZVR_LOGGING_CATEGORY(FactPanelControllerLog, "FactSystem.FactPanelController")

namespace {
// Parameters that are re-requested come from the autopilot.
constexpr int kAutopilotComponentId = 1;
}

FactPanelController::FactPanelController(QObject *parent)
    : QObject(parent)
{
    MultiVehicleManager *manager = MultiVehicleManager::instance();
    _vehicle = manager->activeVehicle() ? manager->activeVehicle() : manager->offlineEditingVehicle();

    // A named child, so that tests can count the checks.
    _missingParametersTimer.setParent(this);
    _missingParametersTimer.setObjectName(QStringLiteral("missingParametersTimer"));
    _missingParametersTimer.setInterval(kMissingParametersRetryMsecs);
    _missingParametersTimer.setSingleShot(true);
    connect(&_missingParametersTimer, &QTimer::timeout, this, &FactPanelController::_checkForMissingParameters);
    _reportTimer.setParent(this);
    _reportTimer.setSingleShot(true);
    _reportTimer.setInterval(0);
    connect(&_reportTimer, &QTimer::timeout, this, &FactPanelController::_forwardMissingReports);
}

FactPanelController::~FactPanelController()
{
    // Reports still held go out with a controller gone before the next turn.
    _forwardMissingReports();
}

void FactPanelController::setReportsMissingInPlace(bool inPlace)
{
    if (_reportsMissingInPlace != inPlace) {
        _reportsMissingInPlace = inPlace;
        emit reportsMissingInPlaceChanged();
    }
}

void FactPanelController::_forwardMissingReports()
{
    const QList<QPair<int, QString>> reports = std::exchange(_pendingReports, {});
    if (_reportsMissingInPlace) {
        return;
    }
    // The application gathers the reports into one message for the user.
    for (const auto &[componentId, name] : reports) {
        (void) AppMessages::reportMissingParameter(componentId, name);
    }
}

void FactPanelController::registerQmlType()
{
    qmlRegisterType<FactPanelController>("ZVR", 1, 0, "FactPanelController");
}

int FactPanelController::_resolvedComponentId(int componentId) const
{
    return componentId == -1 && _vehicle ? _vehicle->defaultComponentId() : componentId;
}

Fact *FactPanelController::getParameterFact(int componentId, const QString &name, bool reportMissing) const
{
    ParameterManager *parameters = _vehicle ? _vehicle->parameterManager() : nullptr;
    const int resolved = _resolvedComponentId(componentId);
    if (parameters && parameters->parameterExists(resolved, name)) {
        Fact *fact = parameters->getParameter(resolved, name);
        // The parameter manager owns its facts; QML must never delete one.
        QQmlEngine::setObjectOwnership(fact, QQmlEngine::CppOwnership);
        return fact;
    }
    if (reportMissing) {
        _reportMissingParameter(componentId, name);
    }
    return nullptr;
}

bool FactPanelController::parameterExists(int componentId, const QString &name) const
{
    ParameterManager *parameters = _vehicle ? _vehicle->parameterManager() : nullptr;
    return parameters && parameters->parameterExists(_resolvedComponentId(componentId), name);
}

bool FactPanelController::_allParametersExists(int componentId, const QStringList &names) const
{
    if (!_vehicle) {
        return true;
    }
    bool noneMissing = true;
    for (const QString &name : names) {
        if (!parameterExists(componentId, name)) {
            _reportMissingParameter(componentId, name);
            noneMissing = false;
        }
    }
    return noneMissing;
}

void FactPanelController::getMissingParameters(const QStringList &rgNames)
{
    ParameterManager *parameters = _vehicle ? _vehicle->parameterManager() : nullptr;
    if (!parameters) {
        return;
    }
    for (const QString &name : rgNames) {
        _missingParametersToGet.append(name);
        parameters->refreshParameter(kAutopilotComponentId, name);
    }
    _missingParametersTimer.start();
}

void FactPanelController::_checkForMissingParameters()
{
    ParameterManager *parameters = _vehicle ? _vehicle->parameterManager() : nullptr;
    const QStringList waiting = _missingParametersToGet;
    for (const QString &name : waiting) {
        if (parameters && parameters->parameterExists(kAutopilotComponentId, name)) {
            _missingParametersToGet.removeOne(name);
        }
    }
    if (_missingParametersToGet.isEmpty()) {
        emit missingParametersAvailable();
    } else {
        _missingParametersTimer.start();
    }
}

void FactPanelController::_reportMissingParameter(int componentId, const QString &name) const
{
    const int resolved = _resolvedComponentId(componentId);

    _pendingReports.append({resolved, name});
    if (_madeByQml) {
        _reportTimer.start();
    } else {
        const_cast<FactPanelController *>(this)->_forwardMissingReports();
    }
    if (!_missingParameters.contains(name)) {
        _missingParameters.append(name);
        // A lookup is const for its callers; the list it grows is the controller's own state.
        emit const_cast<FactPanelController *>(this)->missingParametersChanged();
    }
    qCWarning(FactPanelControllerLog) << "Missing parameter:" << QStringLiteral("%1:%2").arg(resolved).arg(name);
}

#include "moc_FactPanelController.cpp"
