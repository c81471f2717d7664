#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtCore/QVariantMap>

#include "AutoPilotPlugin.h"
#include "ZVRLoggingCategory.h"

class QQmlContext;
class QQuickItem;
class Vehicle;

ZVR_DECLARE_LOGGING_CATEGORY(VehicleComponentLog)

// One page of the vehicle setup view: its name, icon, QML sources and whether it needs the
// user's attention; for pages with a page definition, its sections and their search words.
class VehicleComponent : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(bool requiresSetup READ requiresSetup CONSTANT)
    Q_PROPERTY(bool setupComplete READ setupComplete NOTIFY setupCompleteChanged)
    Q_PROPERTY(QString iconResource READ iconResource CONSTANT)
    Q_PROPERTY(QUrl setupSource READ setupSource NOTIFY setupSourceChanged)
    Q_PROPERTY(QUrl summaryQmlSource READ summaryQmlSource CONSTANT)
    Q_PROPERTY(bool allowSetupWhileArmed READ allowSetupWhileArmed CONSTANT)
    Q_PROPERTY(bool allowSetupWhileFlying READ allowSetupWhileFlying CONSTANT)
    Q_PROPERTY(AutoPilotPlugin::KnownVehicleComponent KnownVehicleComponent READ KnownVehicleComponent CONSTANT)
    Q_PROPERTY(QStringList sections READ sections NOTIFY sectionsChanged)
    Q_PROPERTY(QVariantMap sectionKeywords READ sectionKeywords NOTIFY sectionsChanged)
    Q_PROPERTY(QString vehicleConfigJson READ vehicleConfigJson CONSTANT)
    Q_PROPERTY(bool showFirstSectionOnRootClick READ showFirstSectionOnRootClick CONSTANT)

public:
    VehicleComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot,
                     AutoPilotPlugin::KnownVehicleComponent knownVehicleComponent, QObject *parent = nullptr);
    ~VehicleComponent() override;

    virtual QString name() const = 0;
    virtual QString description() const { return QString(); }
    virtual QString iconResource() const = 0;
    virtual bool requiresSetup() const = 0;
    virtual bool setupComplete() const = 0;
    virtual QUrl setupSource() const = 0;
    virtual QUrl summaryQmlSource() const = 0;
    // Resource path of the page definition; empty when the page has none.
    virtual QString vehicleConfigJson() const { return QString(); }
    virtual QStringList sections() const;
    virtual bool showFirstSectionOnRootClick() const { return false; }
    Q_INVOKABLE virtual bool sectionSetupComplete(const QString &sectionName) const;
    virtual bool allowSetupWhileArmed() const { return false; }
    virtual bool allowSetupWhileFlying() const { return false; }
    virtual void addSummaryQmlComponent(QQmlContext *context, QQuickItem *parent);
    // Parameters whose changes can change setupComplete().
    virtual QStringList setupCompleteChangedTriggerList() const = 0;
    // Called once by the plugin right after construction, with the parameters ready.
    virtual void setupTriggerSignals();

    QVariantMap sectionKeywords() const;
    AutoPilotPlugin::KnownVehicleComponent KnownVehicleComponent() const { return _knownVehicleComponent; }

signals:
    void setupCompleteChanged();
    void setupSourceChanged();
    void sectionsChanged();

protected slots:
    void _triggerUpdated(const QVariant &value);

protected:
    Vehicle *_vehicle = nullptr;
    AutoPilotPlugin *_autopilot = nullptr;

private:
    // A repeated section whose instances can be disabled by a parameter.
    struct DisabledSectionGroup
    {
        QStringList sectionNames;
        QStringList enableParamNames; // same order as sectionNames
        int disabledValue = 0;
        QString heading;
    };

    void _ensureSectionsCached() const;
    bool _hasParameterManager() const;

    const AutoPilotPlugin::KnownVehicleComponent _knownVehicleComponent;
    mutable QStringList _sections;
    mutable QMap<QString, QStringList> _sectionKeywords;
    mutable QList<DisabledSectionGroup> _disabledSectionGroups;
    mutable bool _sectionsCached = false;
};

Q_DECLARE_METATYPE(VehicleComponent *)
