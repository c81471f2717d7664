#include "ActuatorOutputs.h"

#include "ParameterManager.h"
#include "QmlObjectListModel.h"
#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(ActuatorOutputsLog, "Vehicle.Actuators.ActuatorOutputs")

namespace ActuatorOutputs {

QString expandedName(const QString &name, int index)
{
    QString expanded = name;
    return expanded.replace(QStringLiteral("${i}"), QString::number(index));
}

Fact *cellFact(QObject *adapterParent, Fact *parameter, Parameter::DisplayOption displayOption, int usedIndex)
{
    switch (displayOption) {
    case Parameter::DisplayOption::TrueIfPositive:
        return new FactFloatAsBool(adapterParent, parameter);
    case Parameter::DisplayOption::Bitset:
        // A shift by 32 or more, or by a negative count, is undefined: no such bit.
        if (usedIndex < 0 || usedIndex > 31) {
            qCWarning(ActuatorOutputsLog) << "Bit index out of range for" << parameter->name() << ":" << usedIndex;
            return nullptr;
        }
        return new FactBitset(adapterParent, parameter, usedIndex);
    case Parameter::DisplayOption::Default:
        break;
    }
    return parameter;
}

ConfigParameter::ConfigParameter(QObject *parent, Fact *fact, const QString &label, Function function)
    : QObject(parent)
    , _fact(fact)
    , _label(label)
    , _function(function)
{
}

ChannelConfig::ChannelConfig(QObject *parent, const Parameter &parameter, Function function,
                             const Condition &visibilityCondition)
    : QObject(parent)
    , _parameter(parameter)
    , _function(function)
    , _visibilityCondition(visibilityCondition)
{
}

ChannelConfigInstance::ChannelConfigInstance(QObject *parent, Fact *fact, ChannelConfig *config)
    : QObject(parent)
    , _fact(fact)
    , _config(config)
{
}

ActuatorOutputChannel::ActuatorOutputChannel(QObject *parent, const QString &label, int paramIndex,
                                             QmlObjectListModel &channelConfigs, ParameterManager *parameterManager,
                                             std::function<void(Fact *)> factAddedCb)
    : QObject(parent)
    , _label(label)
    , _paramIndex(paramIndex)
    , _configInstances(new QmlObjectListModel(this))
{
    for (int i = 0; i < channelConfigs.count(); ++i) {
        auto *config = channelConfigs.value<ChannelConfig>(i);
        const Parameter &parameter = config->parameter();
        const int usedIndex = _paramIndex + parameter.indexOffset;
        const QString name = expandedName(parameter.name, usedIndex);
        Fact *fact = nullptr;
        if (parameterManager && parameterManager->parameterExists(-1, name)) {
            fact = cellFact(config, parameterManager->getParameter(-1, name), parameter.displayOption, usedIndex);
            if (fact) {
                factAddedCb(fact);
            }
        } else {
            qCDebug(ActuatorOutputsLog) << "ActuatorOutputChannel: Param does not exist:" << name;
        }
        _configInstances->append(new ChannelConfigInstance(this, fact, config));
    }
}

ActuatorOutputSubgroup::ActuatorOutputSubgroup(QObject *parent, const QString &label)
    : QObject(parent)
    , _label(label)
    , _channels(new QmlObjectListModel(this))
    , _channelConfigs(new QmlObjectListModel(this))
    , _configParams(new QmlObjectListModel(this))
{
}

void ActuatorOutputSubgroup::setPrimaryParam(ConfigParameter *param)
{
    delete _primaryParam;
    _primaryParam = param;
}

void ActuatorOutputSubgroup::addConfigParam(ConfigParameter *param)
{
    _configParams->append(param);
}

void ActuatorOutputSubgroup::addChannelConfig(ChannelConfig *channelConfig)
{
    _channelConfigs->append(channelConfig);
    emit channelConfigsChanged();
}

void ActuatorOutputSubgroup::addChannel(ActuatorOutputChannel *channel)
{
    _channels->append(channel);
    emit channelsChanged();
}

ActuatorOutput::ActuatorOutput(QObject *parent, const QString &label, const Condition &groupsVisibleCondition)
    : QObject(parent)
    , _label(label)
    , _groupsVisibleCondition(groupsVisibleCondition)
    , _subgroups(new QmlObjectListModel(this))
    , _configParams(new QmlObjectListModel(this))
{
    if (Fact *fact = _groupsVisibleCondition.fact()) {
        connect(fact, &Fact::rawValueChanged, this, &ActuatorOutput::groupsVisibleChanged);
    }
}

void ActuatorOutput::addSubgroup(ActuatorOutputSubgroup *subgroup)
{
    _subgroups->append(subgroup);
    emit subgroupsChanged();
}

void ActuatorOutput::setEnableParam(ConfigParameter *param)
{
    delete _enableParam;
    _enableParam = param;
}

void ActuatorOutput::addConfigParam(ConfigParameter *param)
{
    _configParams->append(param);
}

void ActuatorOutput::clearNotes()
{
    _notes.clear();
    emit notesChanged();
}

void ActuatorOutput::addNote(const QString &note)
{
    _notes.append(note);
    emit notesChanged();
}

void ActuatorOutput::forEachOutputFunction(const OutputFunctionCallback &callback) const
{
    for (int s = 0; s < _subgroups->count(); ++s) {
        auto *subgroup = qobject_cast<ActuatorOutputSubgroup *>(_subgroups->objectList().at(s));
        const QList<QObject *> &channels = subgroup->channels()->objectList();
        for (QObject *channelObject : channels) {
            auto *channel = static_cast<ActuatorOutputChannel *>(channelObject);
            for (QObject *instanceObject : channel->configInstances()->objectList()) {
                auto *instance = static_cast<ChannelConfigInstance *>(instanceObject);
                if (instance->fact() && instance->channelConfig()->function() == ChannelConfig::Function::Function) {
                    callback(subgroup, instance, instance->fact());
                }
            }
        }
    }
}

void ActuatorOutput::getAllChannelFunctions(QList<Fact *> &allFunctions) const
{
    forEachOutputFunction([&allFunctions](ActuatorOutputSubgroup *, ChannelConfigInstance *, Fact *fact) {
        allFunctions.append(fact);
    });
}

bool ActuatorOutput::hasExistingOutputFunctionParams() const
{
    bool found = false;
    forEachOutputFunction([&found](ActuatorOutputSubgroup *, ChannelConfigInstance *, Fact *) { found = true; });
    return found;
}

} // namespace ActuatorOutputs

#include "moc_ActuatorOutputs.cpp"
