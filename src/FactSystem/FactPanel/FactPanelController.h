#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtQml/QQmlParserStatus>

#include "ZVRLoggingCategory.h"

class Fact;
class Vehicle;

Q_MOC_INCLUDE("Fact.h")
Q_MOC_INCLUDE("Vehicle.h")

ZVR_DECLARE_LOGGING_CATEGORY(FactPanelControllerLog)

// Base of the controllers behind the pages that show and edit one vehicle's
// parameters: hands out the parameter facts and reports the missing ones.
class FactPanelController : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Vehicle *vehicle READ vehicle CONSTANT)
    // The names asked for that the vehicle lacks, each once, in the order asked.
    Q_PROPERTY(QStringList missingParameters READ missingParameters NOTIFY missingParametersChanged)
    // Set by a page that shows missingParameters itself: the application's message about them
    // is then left out. A controller made by QML holds its reports for one turn of the event
    // loop, so that its page may set this right after creating the controls that asked; one
    // made in C++ reports at once.
    Q_PROPERTY(bool reportsMissingInPlace READ reportsMissingInPlace WRITE setReportsMissingInPlace NOTIFY
                   reportsMissingInPlaceChanged)

public:
    // The active vehicle, else the offline-editing vehicle; fixed for the controller's life.
    explicit FactPanelController(QObject *parent = nullptr);
    ~FactPanelController() override;

    void classBegin() override { _madeByQml = true; }
    void componentComplete() override {}

    // Registers the QML type "FactPanelController" of the module "ZVR".
    static void registerQmlType();

    Q_INVOKABLE Fact *getParameterFact(int componentId, const QString &name, bool reportMissing = true) const;
    Q_INVOKABLE bool parameterExists(int componentId, const QString &name) const;
    // Asks the autopilot again for each name; missingParametersAvailable() follows once all exist.
    Q_INVOKABLE void getMissingParameters(const QStringList &rgNames);

    Vehicle *vehicle() const { return _vehicle; }
    QStringList missingParameters() const { return _missingParameters; }
    bool reportsMissingInPlace() const { return _reportsMissingInPlace; }
    void setReportsMissingInPlace(bool inPlace);

    static constexpr int kMissingParametersRetryMsecs = 500;

protected:
    // Reports every name the component lacks; true when none is missing (or there is no vehicle).
    bool _allParametersExists(int componentId, const QStringList &names) const;

signals:
    void missingParametersAvailable();
    void missingParametersChanged();
    void reportsMissingInPlaceChanged();

private slots:
    void _checkForMissingParameters();
    void _forwardMissingReports();

private:
    void _reportMissingParameter(int componentId, const QString &name) const;
    int _resolvedComponentId(int componentId) const;

    Vehicle *_vehicle = nullptr;
    QStringList _missingParametersToGet;
    QTimer _missingParametersTimer;
    // Filled by the const lookups.
    mutable QStringList _missingParameters;
    mutable QList<QPair<int, QString>> _pendingReports;
    mutable QTimer _reportTimer;
    bool _reportsMissingInPlace = false;
    bool _madeByQml = false;
};
