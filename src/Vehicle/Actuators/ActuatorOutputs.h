#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

#include "ActuatorActions.h"
#include "Common.h"

class Fact;
class ParameterManager;
class QmlObjectListModel;

namespace ActuatorOutputs {

// A labelled parameter of a group or subgroup; the Fact is null when the vehicle lacks it.
class ConfigParameter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(Fact *fact READ fact CONSTANT)

public:
    enum class Function { Unset = 0, Enable = 1, Primary = 2 };

    ConfigParameter(QObject *parent, Fact *fact, const QString &label, Function function);

    const QString &label() const { return _label; }
    Fact *fact() const { return _fact; }
    Function function() const { return _function; }

private:
    Fact *_fact = nullptr;
    QString _label;
    Function _function = Function::Unset;
};

// One per-channel parameter template: a column of a subgroup's table.
class ChannelConfig : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(bool advanced READ advanced CONSTANT)
    Q_PROPERTY(bool visible READ visible NOTIFY visibleChanged)

public:
    enum class Function { Unset = 0, Function = 1, Disarmed = 2, Min = 3, Max = 4, Failsafe = 5 };

    ChannelConfig(QObject *parent, const Parameter &parameter, Function function, const Condition &visibilityCondition);

    const QString &label() const { return _parameter.label; }
    bool advanced() const { return _parameter.advanced; }
    bool visible() const { return _visibilityCondition.evaluate(); }

    const Parameter &parameter() const { return _parameter; }
    Function function() const { return _function; }

signals:
    void visibleChanged();

private:
    Parameter _parameter;
    Function _function = Function::Unset;
    Condition _visibilityCondition;
};

// One cell: the parameter of one channel for one template.
class ChannelConfigInstance : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ActuatorOutputs::ChannelConfig *config READ channelConfig CONSTANT)
    Q_PROPERTY(Fact *fact READ fact CONSTANT)

public:
    ChannelConfigInstance(QObject *parent, Fact *fact, ChannelConfig *config);

    ChannelConfig *channelConfig() const { return _config; }
    Fact *fact() const { return _fact; }

private:
    Fact *_fact = nullptr;
    ChannelConfig *_config = nullptr;
};

// One channel of a subgroup: a row with one cell per template.
class ActuatorOutputChannel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QmlObjectListModel *configInstances READ configInstances NOTIFY configInstancesChanged)

public:
    ActuatorOutputChannel(QObject *parent, const QString &label, int paramIndex, QmlObjectListModel &channelConfigs,
                          ParameterManager *parameterManager, std::function<void(Fact *)> factAddedCb);

    const QString &label() const { return _label; }
    int paramIndex() const { return _paramIndex; }
    QmlObjectListModel *configInstances() const { return _configInstances; }

signals:
    void configInstancesChanged();

private:
    QString _label;
    int _paramIndex = 0;
    QmlObjectListModel *_configInstances = nullptr;
};

class ActuatorOutputSubgroup : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QmlObjectListModel *channels READ channels NOTIFY channelsChanged)
    Q_PROPERTY(QmlObjectListModel *channelConfigs READ channelConfigs NOTIFY channelConfigsChanged)
    Q_PROPERTY(ActuatorOutputs::ConfigParameter *primaryParam READ primaryParam CONSTANT)
    Q_PROPERTY(QmlObjectListModel *configParams READ configParams CONSTANT)

public:
    ActuatorOutputSubgroup(QObject *parent, const QString &label);

    const QString &label() const { return _label; }
    QmlObjectListModel *channels() const { return _channels; }
    QmlObjectListModel *channelConfigs() const { return _channelConfigs; }
    ConfigParameter *primaryParam() const { return _primaryParam; }
    QmlObjectListModel *configParams() const { return _configParams; }
    const QList<ActuatorActions::Config> &actions() const { return _supportedActions; }

    void addAction(const ActuatorActions::Config &action) { _supportedActions.append(action); }
    void setPrimaryParam(ConfigParameter *param);
    void addConfigParam(ConfigParameter *param);
    void addChannelConfig(ChannelConfig *channelConfig);
    void addChannel(ActuatorOutputChannel *channel);

signals:
    void channelsChanged();
    void channelConfigsChanged();

private:
    QString _label;
    QmlObjectListModel *_channels = nullptr;
    QmlObjectListModel *_channelConfigs = nullptr;
    ConfigParameter *_primaryParam = nullptr;
    QmlObjectListModel *_configParams = nullptr;
    QList<ActuatorActions::Config> _supportedActions;
};

// An output group: one tab of the page.
class ActuatorOutput : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(bool groupsVisible READ groupsVisible NOTIFY groupsVisibleChanged)
    Q_PROPERTY(QmlObjectListModel *subgroups READ subgroups NOTIFY subgroupsChanged)
    Q_PROPERTY(ActuatorOutputs::ConfigParameter *enableParam READ enableParam CONSTANT)
    Q_PROPERTY(QmlObjectListModel *configParams READ configParams CONSTANT)
    Q_PROPERTY(QStringList notes READ notes NOTIFY notesChanged)

public:
    using OutputFunctionCallback = std::function<void(ActuatorOutputSubgroup *, ChannelConfigInstance *, Fact *)>;

    ActuatorOutput(QObject *parent, const QString &label, const Condition &groupsVisibleCondition);

    const QString &label() const { return _label; }
    bool groupsVisible() const { return _groupsVisibleCondition.evaluate(); }
    QmlObjectListModel *subgroups() const { return _subgroups; }
    ConfigParameter *enableParam() const { return _enableParam; }
    QmlObjectListModel *configParams() const { return _configParams; }
    QStringList notes() const { return _notes; }

    void addSubgroup(ActuatorOutputSubgroup *subgroup);
    void setEnableParam(ConfigParameter *param);
    void addConfigParam(ConfigParameter *param);
    void clearNotes();
    void addNote(const QString &note);

    void forEachOutputFunction(const OutputFunctionCallback &callback) const;
    // Appends, without clearing first, every output-function Fact in walk order.
    void getAllChannelFunctions(QList<Fact *> &allFunctions) const;
    bool hasExistingOutputFunctionParams() const;

signals:
    void subgroupsChanged();
    void groupsVisibleChanged();
    void notesChanged();

private:
    QString _label;
    Condition _groupsVisibleCondition;
    QmlObjectListModel *_subgroups = nullptr;
    ConfigParameter *_enableParam = nullptr;
    QmlObjectListModel *_configParams = nullptr;
    QStringList _notes;
};

// The parameter name of a template for a used index: "${i}" replaced by the index.
QString expandedName(const QString &name, int index);

// The Fact a cell shows: the parameter itself, or a bool adapter (child of adapterParent)
// for the display options that need one. Null, logged, when no adapter can be made.
Fact *cellFact(QObject *adapterParent, Fact *parameter, Parameter::DisplayOption displayOption, int usedIndex);

} // namespace ActuatorOutputs
