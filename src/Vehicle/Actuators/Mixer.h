#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <functional>
#include <optional>

#include "Common.h"
#include "GeometryImage.h"

class Fact;
class ParameterManager;
class QmlObjectListModel;

namespace Mixer {

// What a per-item parameter means to the geometry.
enum class Function {
    Unset = 0,
    PositionX = 1,
    PositionY = 2,
    PositionZ = 3,
    SpinDirection = 4,
    AxisX = 5,
    AxisY = 6,
    AxisZ = 7,
    Type = 8,
};

struct ActuatorType
{
    struct Values
    {
        float min = 0.0f;
        float max = 0.0f;
        float defaultValue = 0.0f; // NaN: not controlled at rest
        bool reversible = false;
    };

    int functionMin = 0;
    int functionMax = 0;
    Values values;
    QList<Parameter> perItemParameters;
    int labelIndexOffset = 0;
};

struct ItemParameter : Parameter
{
    Function function = Function::Unset;
    QString identifier; // how rules refer to it
    QList<float> values; // fixed values when the name is empty
};

struct MixerOption
{
    struct ActuatorGroup
    {
        QString groupLabel;
        QString count; // name of the parameter holding the number of actuators; empty: fixedCount
        int fixedCount = 0;
        QString actuatorType;
        bool required = false;
        QList<Parameter> parameters;
        QList<ItemParameter> perItemParameters;
        QStringList itemLabelPrefix;
    };

    QString option; // condition text selecting this geometry
    QString type;
    QString title;
    QString helpUrl;
    QList<ActuatorGroup> actuators;
};

struct Rule
{
    struct RuleItem
    {
        bool hasMin = false;
        bool hasMax = false;
        bool hasDefault = false;
        float min = 0.0f;
        float max = 0.0f;
        float defaultValue = 0.0f;
        bool hidden = false;
        bool disabled = false;
    };

    QString selectIdentifier;
    QStringList applyIdentifiers;
    QMap<int, QList<RuleItem>> items; // selection value to one item per apply identifier
};

class ConfigParameter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(Fact *fact READ fact CONSTANT)
    Q_PROPERTY(bool advanced READ advanced CONSTANT)

public:
    ConfigParameter(QObject *parent, Fact *fact, const QString &label, bool advanced);

    const QString &label() const { return _label; }
    Fact *fact() const { return _fact; }
    bool advanced() const { return _advanced; }

private:
    Fact *_fact = nullptr;
    QString _label;
    bool _advanced = false;
};

class ChannelConfig;

// One cell: one actuator's parameter for one column.
class ChannelConfigInstance : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Mixer::ChannelConfig *config READ channelConfig CONSTANT)
    Q_PROPERTY(Fact *fact READ fact CONSTANT)
    Q_PROPERTY(bool visible READ visible NOTIFY visibleChanged)
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)

public:
    ChannelConfigInstance(QObject *parent, Fact *fact, ChannelConfig *config, int ruleApplyIndex);

    ChannelConfig *channelConfig() const { return _config; }
    Fact *fact() const { return _fact; }
    bool visible() const { return _ruleVisible && _axisVisible; }
    bool enabled() const { return _ruleEnabled; }

    int ruleApplyIndex() const { return _ruleApplyIndex; }
    void setRuleApplyIndex(int index) { _ruleApplyIndex = index; }
    bool ruleVisible() const { return _ruleVisible; }
    bool ruleEnabled() const { return _ruleEnabled; }
    void setRuleVisible(bool visible);
    void setRuleEnabled(bool enabled);
    void setAxisVisible(bool visible);

    // Called once all cells of the row exist.
    virtual void allInstancesInitialized(QmlObjectListModel *configInstances);

signals:
    void visibleChanged();
    void enabledChanged();

protected:
    Fact *_fact = nullptr;
    ChannelConfig *_config = nullptr;
    int _ruleApplyIndex = -1;
    bool _ruleVisible = true;
    bool _ruleEnabled = true;
    bool _axisVisible = true;
};

// One column of a group's table, made from one per-item parameter.
class ChannelConfig : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(bool visible READ visible NOTIFY visibleChanged)
    Q_PROPERTY(bool advanced READ advanced CONSTANT)

public:
    using FactAddedCb = std::function<void(Function, Fact *)>;

    ChannelConfig(QObject *parent, const ItemParameter &parameter, bool isActuatorTypeConfig);

    const QString &label() const { return _parameter.label; }
    bool visible() const { return _visible; }
    bool advanced() const { return _parameter.advanced; }
    Function function() const { return _parameter.function; }
    const QString &identifier() const { return _parameter.identifier; }
    const ItemParameter &parameter() const { return _parameter; }
    bool isActuatorTypeConfig() const { return _actuatorTypeParameter; }

    virtual ChannelConfigInstance *instantiate(int paramIndex, int actuatorTypeIndex,
                                               ParameterManager *parameterManager, const FactAddedCb &factAdded);

signals:
    void visibleChanged();

protected:
    void channelInstanceCreated(ChannelConfigInstance *instance);

private slots:
    void instanceVisibleChanged();

private:
    ItemParameter _parameter;
    bool _actuatorTypeParameter = false;
    bool _visible = true;
    QList<ChannelConfigInstance *> _instances;
};

// The "Axis" column: a preset choice in front of the three axis columns.
class ChannelConfigVirtualAxis : public ChannelConfig
{
    Q_OBJECT

public:
    using ChannelConfig::ChannelConfig;

    ChannelConfigInstance *instantiate(int paramIndex, int actuatorTypeIndex, ParameterManager *parameterManager,
                                       const FactAddedCb &factAdded) override;
};

class ChannelConfigInstanceVirtualAxis : public ChannelConfigInstance
{
    Q_OBJECT

public:
    enum class Direction { Custom = 0, Upwards, Downwards, Forwards, Backwards, Leftwards, Rightwards };

    ChannelConfigInstanceVirtualAxis(QObject *parent, ChannelConfig *config);

    void allInstancesInitialized(QmlObjectListModel *configInstances) override;

private slots:
    void setFactFromAxes(bool keepVisible = false);
    void setAxesFromFact();
    void axisVisibleChanged();
    void axisEnableChanged();

private:
    ChannelConfigInstance *_axisX = nullptr;
    ChannelConfigInstance *_axisY = nullptr;
    ChannelConfigInstance *_axisZ = nullptr;
    bool _updating = false;
};

// One actuator of a group: a row.
class MixerChannel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QmlObjectListModel *configInstances READ configInstances NOTIFY configInstancesChanged)

public:
    MixerChannel(QObject *parent, const QString &label, int actuatorFunction, int paramIndex, int actuatorTypeIndex,
                 QmlObjectListModel &channelConfigs, ParameterManager *parameterManager, const Rule *rule,
                 const ChannelConfig::FactAddedCb &factAddedCb);

    const QString &label() const { return _label; }
    QmlObjectListModel *configInstances() const { return _configInstances; }
    int actuatorFunction() const { return _actuatorFunction; }
    int paramIndex() const { return _paramIndex; }

    bool getGeometry(const QMap<QString, ActuatorType> &actuatorTypes, const MixerOption::ActuatorGroup &group,
                     ActuatorGeometry &geometry) const;

    // The first cell of a "type" column, or null.
    Fact *typeFact() const;

public slots:
    void applyRule(bool noConstraints = false);

signals:
    void configInstancesChanged();

private:
    QString _label;
    int _actuatorFunction = 0;
    int _paramIndex = 0;
    int _actuatorTypeIndex = 0;
    // Copies: old rows are deleted later than the mixers' records are replaced.
    std::optional<Rule> _rule;
    QmlObjectListModel *_configInstances = nullptr;
    int _ruleSelectIndex = -1;
    int _lastSelectValue = 0;
    bool _applyingRule = false;
};

class MixerConfigGroup : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QmlObjectListModel *channels READ channels NOTIFY channelsChanged)
    Q_PROPERTY(QmlObjectListModel *channelConfigs READ channelConfigs NOTIFY channelConfigsChanged)
    Q_PROPERTY(Mixer::ConfigParameter *countParam READ countParam CONSTANT)
    Q_PROPERTY(QmlObjectListModel *configParams READ configParams CONSTANT)

public:
    MixerConfigGroup(QObject *parent, const MixerOption::ActuatorGroup &group);

    const QString &label() const { return _group.groupLabel; }
    QmlObjectListModel *channels() const { return _channels; }
    QmlObjectListModel *channelConfigs() const { return _channelConfigs; }
    ConfigParameter *countParam() const { return _countParam; }
    QmlObjectListModel *configParams() const { return _configParams; }
    const MixerOption::ActuatorGroup &group() const { return _group; }

    void addChannelConfig(ChannelConfig *channelConfig);
    void insertChannelConfig(int index, ChannelConfig *channelConfig); // no signal
    void setCountParam(ConfigParameter *param);
    void addChannel(MixerChannel *channel);
    void addConfigParam(ConfigParameter *param);

signals:
    void channelsChanged();
    void channelConfigsChanged();

private:
    const MixerOption::ActuatorGroup _group;
    QmlObjectListModel *_channels = nullptr;
    QmlObjectListModel *_channelConfigs = nullptr;
    ConfigParameter *_countParam = nullptr;
    QmlObjectListModel *_configParams = nullptr;
};

// The selected geometry, rebuilt from the parameters on every update.
class Mixers : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QmlObjectListModel *groups READ groups NOTIFY groupsChanged)
    Q_PROPERTY(QString title READ title NOTIFY groupsChanged)
    Q_PROPERTY(QString helpUrl READ helpUrl NOTIFY groupsChanged)

public:
    struct OutputFunction
    {
        QString label;
        Condition noteCondition;
        QString note;
        bool excludeFromActuatorTesting = false;
        QString actuatorType; // the type whose function range holds the id
    };

    // A count parameter larger than this gives this many rows.
    static constexpr int kMaxRows = 256;

    explicit Mixers(ParameterManager *parameterManager);

    void reset(const QMap<QString, ActuatorType> &actuatorTypes, const QList<MixerOption> &mixerOptions,
               const QMap<int, OutputFunction> &functions, const QList<Rule> &rules);

    QmlObjectListModel *groups() const { return _groups; }
    QString title() const;
    QString helpUrl() const;

    QString getSpecificLabelForFunction(int function) const;
    QSet<int> getFunctions(bool requiredOnly) const;

    const QMap<QString, ActuatorType> &actuatorTypes() const { return _actuatorTypes; }
    const QMap<int, OutputFunction> &functions() const { return _functions; }
    QString selectedOptionType() const;

public slots:
    void update();

signals:
    void groupsChanged();
    void paramChanged();
    void geometryParamChanged();

private:
    Fact *getFact(const QString &paramName);
    void watchFact(Fact *fact, bool geometry = false);
    void unwatchAll();

    QSet<Fact *> _watchedFacts;
    QSet<Fact *> _watchedGeometryFacts;
    QMap<QString, ActuatorType> _actuatorTypes;
    QList<MixerOption> _mixerOptions;
    QMap<int, OutputFunction> _functions;
    QList<Condition> _mixerConditions;
    int _selectedOption = -1;
    QmlObjectListModel *_groups = nullptr;
    QMap<int, QString> _specificLabels;
    ParameterManager *_parameterManager = nullptr;
    QList<Rule> _rules;
};

} // namespace Mixer
