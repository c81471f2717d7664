#pragma once

#include <QtCore/QJsonDocument>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QSizeF>
#include <QtCore/QString>

#include "ActuatorOutputs.h"
#include "ActuatorTesting.h"
#include "Common.h"
#include "Mixer.h"
#include "MotorAssignment.h"

class Fact;
class QmlObjectListModel;
class ParameterManager;
class VehicleServiceHost;

// The vehicle's actuator model: keeps the actuator metadata that component information
// delivers, builds the output groups and the mixer from it once the parameters are known,
// and keeps notes, the test list, the actions and the drawing in step with the parameters.
class Actuators : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QmlObjectListModel *actuatorOutputs READ actuatorOutputs NOTIFY actuatorOutputsChanged)
    Q_PROPERTY(QmlObjectListModel *actuatorActions READ actuatorActions NOTIFY actuatorActionsChanged)
    Q_PROPERTY(bool isMultirotor READ isMultirotor CONSTANT)
    Q_PROPERTY(bool imageRefreshFlag READ imageRefreshFlag NOTIFY imageRefreshFlagChanged)
    Q_PROPERTY(bool hasUnsetRequiredFunctions READ hasUnsetRequiredFunctions NOTIFY hasUnsetRequiredFunctionsChanged)
    Q_PROPERTY(bool motorAssignmentActive READ motorAssignmentActive NOTIFY motorAssignmentActiveChanged)
    Q_PROPERTY(bool motorAssignmentEnabled READ motorAssignmentEnabled NOTIFY motorAssignmentEnabledChanged)
    Q_PROPERTY(QString motorAssignmentMessage READ motorAssignmentMessage NOTIFY motorAssignmentMessageChanged)
    Q_PROPERTY(ActuatorTesting::ActuatorTest *actuatorTest READ actuatorTest CONSTANT)
    Q_PROPERTY(Mixer::Mixers *mixer READ mixer CONSTANT)
    Q_PROPERTY(ActuatorOutputs::ActuatorOutput *selectedActuatorOutput READ selectedActuatorOutput NOTIFY
                   selectedActuatorOutputChanged)

public:
    // Both may be null (the metadata alone, as in the fuzzer).
    Actuators(QObject *parent, VehicleServiceHost *vehicle, ParameterManager *parameters);

    // The uncreatable QML types of the actuator model, in module "ZVR".
    static void registerQmlTypes();

    // document null: the file could not be read as JSON; the reason is kept in loadError.
    void load(const QString &jsonFile, const QJsonDocument &document);
    // Builds the model from the kept document; does nothing once it has succeeded.
    void init();

    bool isInitialized() const { return _init; }
    const Condition &showUi() const { return _showUi; }
    const QJsonDocument &jsonMetadata() const { return _jsonMetadata; }
    QString loadError() const { return _loadError; }
    VehicleServiceHost *vehicle() const { return _vehicle; }

    QmlObjectListModel *actuatorOutputs() const { return _actuatorOutputs; }
    QmlObjectListModel *actuatorActions() const { return _actuatorActions; }
    bool isMultirotor() const;
    bool imageRefreshFlag() const { return _imageRefreshFlag; }
    bool hasUnsetRequiredFunctions() const { return _hasUnsetRequiredFunctions; }
    bool motorAssignmentActive() const { return _motorAssignment.active(); }
    bool motorAssignmentEnabled() const { return _motorAssignmentEnabled; }
    QString motorAssignmentMessage() const { return _motorAssignment.message(); }
    ActuatorTesting::ActuatorTest *actuatorTest() { return &_actuatorTest; }
    Mixer::Mixers *mixer() { return &_mixer; }
    MotorAssignment *motorAssignment() { return &_motorAssignment; }
    ActuatorOutputs::ActuatorOutput *selectedActuatorOutput() const;

    Q_INVOKABLE void imageClicked(QSizeF displaySize, float x, float y);
    Q_INVOKABLE void selectActuatorOutput(int index);
    Q_INVOKABLE bool initMotorAssignment();
    Q_INVOKABLE void startMotorAssignment();
    Q_INVOKABLE void spinCurrentMotor();
    Q_INVOKABLE void abortMotorAssignment();

    // How many times the output-function drop-downs were rewritten (unchanged labels leave them).
    int functionMetadataUpdates() const { return _functionMetadataUpdates; }

public slots:
    void parametersChanged();

signals:
    void actuatorOutputsChanged();
    void selectedActuatorOutputChanged();
    void imageRefreshFlagChanged();
    void hasUnsetRequiredFunctionsChanged();
    void motorAssignmentActiveChanged();
    void motorAssignmentEnabledChanged();
    void motorAssignmentMessageChanged();
    void actuatorActionsChanged();

private slots:
    void updateGeometryImage();

private:
    bool parseJson(const QJsonDocument &json);
    void parseFunctions(const QJsonObject &functions, QMap<int, Mixer::Mixers::OutputFunction> &table);
    void watchFact(Fact *fact);
    Fact *getFact(const QString &paramName);
    Condition readCondition(const QJsonValue &object, const QString &key);
    ActuatorOutputs::ConfigParameter *readConfigParameter(ActuatorOutputs::ActuatorOutput *owner,
                                                         const QJsonValue &entry);
    void updateFunctionMetadata();
    void updateActuatorActions();

    QSet<Fact *> _watchedFacts;
    QJsonDocument _jsonMetadata;
    bool _init = false;
    QString _loadError;
    Condition _showUi;
    QmlObjectListModel *_actuatorOutputs = nullptr;
    QmlObjectListModel *_actuatorActions = nullptr;
    ActuatorTesting::ActuatorTest _actuatorTest;
    Mixer::Mixers _mixer;
    MotorAssignment _motorAssignment;
    bool _motorAssignmentEnabled = false;
    bool _hasUnsetRequiredFunctions = false;
    bool _imageRefreshFlag = false;
    int _selectedActuatorOutput = 0;
    VehicleServiceHost *_vehicle = nullptr;
    ParameterManager *_parameters = nullptr;
    QMap<int, QString> _usedMixerLabels;
    int _functionMetadataUpdates = 0;
};
