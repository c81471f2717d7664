#include "Mixer.h"

#include "ActuatorOutputs.h"
#include "ParameterManager.h"
#include "QmlObjectListModel.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>

#include <cmath>

ZVR_LOGGING_CATEGORY(MixerLog, "Vehicle.Actuators.Mixer")

namespace Mixer {

namespace {

struct AxisPreset
{
    const char *label;
    float x, y, z;
};

// Indexed by ChannelConfigInstanceVirtualAxis::Direction.
constexpr AxisPreset kAxisPresets[] = {
    {QT_TRANSLATE_NOOP("Mixer::ChannelConfigInstanceVirtualAxis", "Custom"), 0, 0, 0},
    {QT_TRANSLATE_NOOP("Mixer::ChannelConfigInstanceVirtualAxis", "Upwards"), 0, 0, -1},
    {QT_TRANSLATE_NOOP("Mixer::ChannelConfigInstanceVirtualAxis", "Downwards"), 0, 0, 1},
    {QT_TRANSLATE_NOOP("Mixer::ChannelConfigInstanceVirtualAxis", "Forwards"), 1, 0, 0},
    {QT_TRANSLATE_NOOP("Mixer::ChannelConfigInstanceVirtualAxis", "Backwards"), -1, 0, 0},
    {QT_TRANSLATE_NOOP("Mixer::ChannelConfigInstanceVirtualAxis", "Leftwards"), 0, -1, 0},
    {QT_TRANSLATE_NOOP("Mixer::ChannelConfigInstanceVirtualAxis", "Rightwards"), 0, 1, 0},
};
constexpr int kAxisPresetCount = int(sizeof(kAxisPresets) / sizeof(kAxisPresets[0]));

} // namespace

ConfigParameter::ConfigParameter(QObject *parent, Fact *fact, const QString &label, bool advanced)
    : QObject(parent)
    , _fact(fact)
    , _label(label)
    , _advanced(advanced)
{
}

ChannelConfigInstance::ChannelConfigInstance(QObject *parent, Fact *fact, ChannelConfig *config, int ruleApplyIndex)
    : QObject(parent)
    , _fact(fact)
    , _config(config)
    , _ruleApplyIndex(ruleApplyIndex)
{
}

void ChannelConfigInstance::setRuleVisible(bool visible)
{
    _ruleVisible = visible;
    emit visibleChanged();
}

void ChannelConfigInstance::setRuleEnabled(bool enabled)
{
    _ruleEnabled = enabled;
    emit enabledChanged();
}

void ChannelConfigInstance::setAxisVisible(bool visible)
{
    _axisVisible = visible;
    emit visibleChanged();
}

void ChannelConfigInstance::allInstancesInitialized(QmlObjectListModel *configInstances)
{
    Q_UNUSED(configInstances);
}

ChannelConfig::ChannelConfig(QObject *parent, const ItemParameter &parameter, bool isActuatorTypeConfig)
    : QObject(parent)
    , _parameter(parameter)
    , _actuatorTypeParameter(isActuatorTypeConfig)
{
}

ChannelConfigInstance *ChannelConfig::instantiate(int paramIndex, int actuatorTypeIndex,
                                                  ParameterManager *parameterManager, const FactAddedCb &factAdded)
{
    const int usedIndex = (_actuatorTypeParameter ? actuatorTypeIndex : paramIndex) + _parameter.indexOffset;
    const QString name = ActuatorOutputs::expandedName(_parameter.name, usedIndex);
    Fact *fact = nullptr;

    if (name.isEmpty() && !_actuatorTypeParameter) {
        float value = 0.0f;
        if (_parameter.values.size() == 1) {
            value = _parameter.values.first();
        } else if (paramIndex >= 0 && paramIndex < _parameter.values.size()) {
            value = _parameter.values.at(paramIndex);
        }
        auto *metaData = new FactMetaData(FactMetaData::valueTypeFloat, QString(), this);
        metaData->setReadOnly(true);
        metaData->setDecimalPlaces(4);
        fact = new Fact(-1, QString(), FactMetaData::valueTypeFloat, this);
        fact->setMetaData(metaData);
        fact->setRawValue(value);
    } else if (parameterManager && parameterManager->parameterExists(-1, name)) {
        fact = ActuatorOutputs::cellFact(this, parameterManager->getParameter(-1, name), _parameter.displayOption,
                                         usedIndex);
        if (fact) {
            factAdded(_parameter.function, fact);
        }
    } else {
        qCDebug(MixerLog) << "ActuatorOutputChannel: Param does not exist:" << name;
    }

    auto *instance = new ChannelConfigInstance(this, fact, this, -1);
    channelInstanceCreated(instance);
    return instance;
}

void ChannelConfig::channelInstanceCreated(ChannelConfigInstance *instance)
{
    _instances.append(instance);
    connect(instance, &ChannelConfigInstance::visibleChanged, this, &ChannelConfig::instanceVisibleChanged);
}

void ChannelConfig::instanceVisibleChanged()
{
    bool visible = false;
    for (const ChannelConfigInstance *instance : std::as_const(_instances)) {
        if (instance->visible()) {
            visible = true;
            break;
        }
    }
    if (visible != _visible) {
        _visible = visible;
        emit visibleChanged();
    }
}

ChannelConfigInstance *ChannelConfigVirtualAxis::instantiate(int paramIndex, int actuatorTypeIndex,
                                                             ParameterManager *parameterManager,
                                                             const FactAddedCb &factAdded)
{
    Q_UNUSED(paramIndex);
    Q_UNUSED(actuatorTypeIndex);
    Q_UNUSED(parameterManager);
    Q_UNUSED(factAdded);
    auto *instance = new ChannelConfigInstanceVirtualAxis(this, this);
    channelInstanceCreated(instance);
    return instance;
}

ChannelConfigInstanceVirtualAxis::ChannelConfigInstanceVirtualAxis(QObject *parent, ChannelConfig *config)
    : ChannelConfigInstance(parent, nullptr, config, -1)
{
}

void ChannelConfigInstanceVirtualAxis::allInstancesInitialized(QmlObjectListModel *configInstances)
{
    for (QObject *object : configInstances->objectList()) {
        auto *instance = static_cast<ChannelConfigInstance *>(object);
        switch (instance->channelConfig()->function()) {
        case Function::AxisX: _axisX = instance; break;
        case Function::AxisY: _axisY = instance; break;
        case Function::AxisZ: _axisZ = instance; break;
        default: break;
        }
    }
    if (!_axisX || !_axisY || !_axisZ || !_axisX->fact() || !_axisY->fact() || !_axisZ->fact()) {
        return;
    }

    QStringList labels;
    QVariantList values;
    for (int i = 0; i < kAxisPresetCount; ++i) {
        labels.append(QCoreApplication::translate("Mixer::ChannelConfigInstanceVirtualAxis", kAxisPresets[i].label));
        values.append(i);
    }
    auto *metaData = new FactMetaData(FactMetaData::valueTypeUint32, QString(), this);
    metaData->setEnumInfo(labels, values);
    _fact = new Fact(-1, QString(), FactMetaData::valueTypeUint32, this);
    _fact->setMetaData(metaData);

    setFactFromAxes(false);

    connect(_fact, &Fact::rawValueChanged, this, &ChannelConfigInstanceVirtualAxis::setAxesFromFact);
    for (ChannelConfigInstance *axis : {_axisX, _axisY, _axisZ}) {
        connect(axis->fact(), &Fact::rawValueChanged, this, [this] { setFactFromAxes(true); });
    }
    connect(_axisX, &ChannelConfigInstance::visibleChanged, this, &ChannelConfigInstanceVirtualAxis::axisVisibleChanged);
    connect(_axisX, &ChannelConfigInstance::enabledChanged, this, &ChannelConfigInstanceVirtualAxis::axisEnableChanged);

    if (_axisX->ruleVisible() != _ruleVisible) {
        _ruleVisible = _axisX->ruleVisible();
        emit visibleChanged();
    }
    if (_axisX->ruleEnabled() != _ruleEnabled) {
        _ruleEnabled = _axisX->ruleEnabled();
        emit enabledChanged();
    }
}

void ChannelConfigInstanceVirtualAxis::setFactFromAxes(bool keepVisible)
{
    if (_updating) {
        return;
    }
    _updating = true;
    const float x = _axisX->fact()->rawValue().toFloat();
    const float y = _axisY->fact()->rawValue().toFloat();
    const float z = _axisZ->fact()->rawValue().toFloat();
    const auto near = [](float a, float b) { return std::fabs(a - b) < 1e-5f; };
    uint value = 0;
    for (int i = 1; i < kAxisPresetCount; ++i) {
        if (near(x, kAxisPresets[i].x) && near(y, kAxisPresets[i].y) && near(z, kAxisPresets[i].z)) {
            value = static_cast<uint>(i);
            break;
        }
    }
    _fact->setRawValue(value);
    const bool axesVisible = keepVisible || value == 0;
    for (ChannelConfigInstance *axis : {_axisX, _axisY, _axisZ}) {
        axis->setAxisVisible(axesVisible);
    }
    _updating = false;
}

void ChannelConfigInstanceVirtualAxis::setAxesFromFact()
{
    if (_updating) {
        return;
    }
    _updating = true;
    const int value = _fact->rawValue().toInt();
    if (value >= 1) {
        const AxisPreset zero{nullptr, 0, 0, 0};
        const AxisPreset &preset = value < kAxisPresetCount ? kAxisPresets[value] : zero;
        _axisX->fact()->setRawValue(preset.x);
        _axisY->fact()->setRawValue(preset.y);
        _axisZ->fact()->setRawValue(preset.z);
    }
    for (ChannelConfigInstance *axis : {_axisX, _axisY, _axisZ}) {
        axis->setAxisVisible(value == 0);
    }
    _updating = false;
}

void ChannelConfigInstanceVirtualAxis::axisVisibleChanged()
{
    if (_axisX->ruleVisible() != _ruleVisible) {
        _ruleVisible = _axisX->ruleVisible();
        emit visibleChanged();
    }
}

void ChannelConfigInstanceVirtualAxis::axisEnableChanged()
{
    if (_axisX->ruleEnabled() != _ruleEnabled) {
        _ruleEnabled = _axisX->ruleEnabled();
        emit enabledChanged();
    }
}

MixerChannel::MixerChannel(QObject *parent, const QString &label, int actuatorFunction, int paramIndex,
                           int actuatorTypeIndex, QmlObjectListModel &channelConfigs,
                           ParameterManager *parameterManager, const Rule *rule,
                           const ChannelConfig::FactAddedCb &factAddedCb)
    : QObject(parent)
    , _label(label)
    , _actuatorFunction(actuatorFunction)
    , _paramIndex(paramIndex)
    , _actuatorTypeIndex(actuatorTypeIndex)
    , _configInstances(new QmlObjectListModel(this))
{
    if (rule) {
        _rule = *rule;
    }
    for (QObject *object : channelConfigs.objectList()) {
        auto *config = static_cast<ChannelConfig *>(object);
        ChannelConfigInstance *instance = config->instantiate(paramIndex, actuatorTypeIndex, parameterManager,
                                                              factAddedCb);
        Fact *fact = instance->fact();
        if (_rule) {
            if (config->identifier() == _rule->selectIdentifier) {
                _ruleSelectIndex = _configInstances->count();
                if (fact) {
                    _lastSelectValue = fact->rawValue().toInt();
                }
            } else {
                const int applyIndex = _rule->applyIdentifiers.lastIndexOf(config->identifier());
                if (applyIndex >= 0) {
                    instance->setRuleApplyIndex(applyIndex);
                }
            }
            if (fact) {
                connect(fact, &Fact::rawValueChanged, this, [this] { applyRule(false); });
            }
        }
        _configInstances->append(instance);
    }
    for (QObject *object : _configInstances->objectList()) {
        static_cast<ChannelConfigInstance *>(object)->allInstancesInitialized(_configInstances);
    }
    applyRule(true);
}

void MixerChannel::applyRule(bool noConstraints)
{
    if (!_rule || _ruleSelectIndex == -1 || _applyingRule) {
        return;
    }
    _applyingRule = true;
    auto *selectInstance = _configInstances->value<ChannelConfigInstance>(_ruleSelectIndex);
    Fact *selectFact = selectInstance ? selectInstance->fact() : nullptr;
    if (!selectFact || selectFact->type() != FactMetaData::valueTypeInt32) {
        _applyingRule = false;
        return;
    }
    const int selectValue = selectFact->rawValue().toInt();
    const auto items = _rule->items.constFind(selectValue);
    if (items != _rule->items.cend()) {
        for (QObject *object : _configInstances->objectList()) {
            auto *instance = static_cast<ChannelConfigInstance *>(object);
            const int applyIndex = instance->ruleApplyIndex();
            if (!instance->fact() || applyIndex < 0 || applyIndex >= items->size()) {
                continue;
            }
            const Rule::RuleItem &item = items->at(applyIndex);
            double value = instance->fact()->rawValue().toDouble();
            bool changed = false;
            if (item.hasMin && value < item.min) {
                value = item.min;
                changed = true;
            }
            if (item.hasMax && value > item.max) {
                value = item.max;
                changed = true;
            }
            if (selectValue != _lastSelectValue && item.hasDefault) {
                value = item.defaultValue;
                changed = true;
            }
            if (changed && !noConstraints) {
                instance->fact()->setRawValue(value);
            }
            instance->setRuleVisible(!item.hidden);
            instance->setRuleEnabled(!item.disabled);
        }
    } else {
        for (QObject *object : _configInstances->objectList()) {
            auto *instance = static_cast<ChannelConfigInstance *>(object);
            instance->setRuleVisible(true);
            instance->setRuleEnabled(true);
        }
    }
    _lastSelectValue = selectValue;
    _applyingRule = false;
}

bool MixerChannel::getGeometry(const QMap<QString, ActuatorType> &actuatorTypes,
                               const MixerOption::ActuatorGroup &group, ActuatorGeometry &geometry) const
{
    if (group.actuatorType == QStringLiteral("motor")) {
        geometry.type = ActuatorGeometry::Type::Motor;
    } else if (group.actuatorType == QStringLiteral("servo")) {
        geometry.type = ActuatorGeometry::Type::Servo;
    } else {
        geometry.type = ActuatorGeometry::Type::Other;
    }
    const auto type = actuatorTypes.constFind(group.actuatorType);
    if (type == actuatorTypes.cend()) {
        return false;
    }
    geometry.index = _actuatorTypeIndex;
    geometry.labelIndexOffset = type->labelIndexOffset;

    int positions = 0;
    for (QObject *object : _configInstances->objectList()) {
        const auto *instance = static_cast<const ChannelConfigInstance *>(object);
        Fact *fact = instance->fact();
        if (!fact) {
            continue;
        }
        switch (instance->channelConfig()->function()) {
        case Function::PositionX: geometry.position.setX(fact->rawValue().toFloat()); ++positions; break;
        case Function::PositionY: geometry.position.setY(fact->rawValue().toFloat()); ++positions; break;
        case Function::PositionZ: geometry.position.setZ(fact->rawValue().toFloat()); ++positions; break;
        case Function::SpinDirection:
            geometry.spinDirection = fact->rawValue().toBool() ? ActuatorGeometry::SpinDirection::CounterClockWise
                                                               : ActuatorGeometry::SpinDirection::ClockWise;
            break;
        default: break;
        }
    }
    return positions == 3;
}

Fact *MixerChannel::typeFact() const
{
    for (QObject *object : _configInstances->objectList()) {
        const auto *instance = static_cast<const ChannelConfigInstance *>(object);
        if (instance->channelConfig()->function() == Function::Type) {
            return instance->fact();
        }
    }
    return nullptr;
}

MixerConfigGroup::MixerConfigGroup(QObject *parent, const MixerOption::ActuatorGroup &group)
    : QObject(parent)
    , _group(group)
    , _channels(new QmlObjectListModel(this))
    , _channelConfigs(new QmlObjectListModel(this))
    , _configParams(new QmlObjectListModel(this))
{
}

void MixerConfigGroup::addChannelConfig(ChannelConfig *channelConfig)
{
    _channelConfigs->append(channelConfig);
    emit channelConfigsChanged();
}

void MixerConfigGroup::insertChannelConfig(int index, ChannelConfig *channelConfig)
{
    _channelConfigs->insert(index, channelConfig);
}

void MixerConfigGroup::setCountParam(ConfigParameter *param)
{
    delete _countParam;
    _countParam = param;
}

void MixerConfigGroup::addChannel(MixerChannel *channel)
{
    _channels->append(channel);
    emit channelsChanged();
}

void MixerConfigGroup::addConfigParam(ConfigParameter *param)
{
    _configParams->append(param);
}

Mixers::Mixers(ParameterManager *parameterManager)
    : _groups(new QmlObjectListModel(this))
    , _parameterManager(parameterManager)
{
}

void Mixers::reset(const QMap<QString, ActuatorType> &actuatorTypes, const QList<MixerOption> &mixerOptions,
                   const QMap<int, OutputFunction> &functions, const QList<Rule> &rules)
{
    _groups->clearAndDeleteContents();
    _actuatorTypes = actuatorTypes;
    _mixerOptions = mixerOptions;
    _functions = functions;
    _specificLabels.clear();
    _rules = rules;
    _mixerConditions.clear();
    for (const MixerOption &option : std::as_const(_mixerOptions)) {
        _mixerConditions.append(Condition(option.option, _parameterManager, QStringLiteral("mixer-option")));
    }
    update();
}

QString Mixers::title() const
{
    return _selectedOption >= 0 ? _mixerOptions.at(_selectedOption).title : QString();
}

QString Mixers::helpUrl() const
{
    return _selectedOption >= 0 ? _mixerOptions.at(_selectedOption).helpUrl : QString();
}

QString Mixers::selectedOptionType() const
{
    return _selectedOption >= 0 ? _mixerOptions.at(_selectedOption).type : QString();
}

void Mixers::unwatchAll()
{
    for (Fact *fact : std::as_const(_watchedFacts)) {
        disconnect(fact, &Fact::rawValueChanged, this, &Mixers::paramChanged);
    }
    _watchedFacts.clear();
    for (Fact *fact : std::as_const(_watchedGeometryFacts)) {
        disconnect(fact, &Fact::rawValueChanged, this, &Mixers::geometryParamChanged);
    }
    _watchedGeometryFacts.clear();
}

void Mixers::watchFact(Fact *fact, bool geometry)
{
    if (!fact) {
        return;
    }
    QSet<Fact *> &watched = geometry ? _watchedGeometryFacts : _watchedFacts;
    if (watched.contains(fact)) {
        return;
    }
    watched.insert(fact);
    connect(fact, &Fact::rawValueChanged, this, geometry ? &Mixers::geometryParamChanged : &Mixers::paramChanged);
}

Fact *Mixers::getFact(const QString &paramName)
{
    if (!_parameterManager || !_parameterManager->parameterExists(-1, paramName)) {
        qCDebug(MixerLog) << "Mixers: Param does not exist:" << paramName;
        return nullptr;
    }
    Fact *fact = _parameterManager->getParameter(-1, paramName);
    watchFact(fact);
    return fact;
}

void Mixers::update()
{
    _groups->clearAndDeleteContents();
    _specificLabels.clear();
    unwatchAll();

    _selectedOption = -1;
    for (int i = 0; i < _mixerConditions.size(); ++i) {
        if (_mixerConditions[i].evaluate()) {
            _selectedOption = i;
            break;
        }
    }

    if (_selectedOption >= 0) {
        watchFact(_mixerConditions[_selectedOption].fact());
        qCDebug(MixerLog) << "selected mixer index:" << _selectedOption;

        QMap<QString, int> actuatorTypeIndexes;
        const MixerOption &option = _mixerOptions.at(_selectedOption);
        for (const MixerOption::ActuatorGroup &groupRecord : option.actuators) {
            int count = groupRecord.fixedCount;
            if (!groupRecord.count.isEmpty()) {
                if (Fact *countFact = getFact(groupRecord.count)) {
                    count = countFact->rawValue().toInt();
                }
            }
            // The count comes from the vehicle; a huge one would freeze the page.
            if (count > kMaxRows) {
                qCWarning(MixerLog) << "Actuator count" << count << "of" << groupRecord.groupLabel << "capped at"
                                    << kMaxRows;
                count = kMaxRows;
            }
            int actuatorTypeIndex = actuatorTypeIndexes.value(groupRecord.actuatorType, 0);

            auto *group = new MixerConfigGroup(this, groupRecord);
            const auto actuatorType = _actuatorTypes.constFind(groupRecord.actuatorType);
            const bool knownType = actuatorType != _actuatorTypes.cend();
            if (knownType) {
                for (const Parameter &parameter : actuatorType->perItemParameters) {
                    ItemParameter itemParameter;
                    static_cast<Parameter &>(itemParameter) = parameter;
                    group->addChannelConfig(new ChannelConfig(group, itemParameter, true));
                }
            }

            int axisIndex[3] = {-1, -1, -1};
            const Rule *rule = nullptr;
            for (const ItemParameter &itemParameter : groupRecord.perItemParameters) {
                const int column = group->channelConfigs()->count();
                group->addChannelConfig(new ChannelConfig(group, itemParameter, false));
                if (itemParameter.function == Function::AxisX) {
                    axisIndex[0] = column;
                } else if (itemParameter.function == Function::AxisY) {
                    axisIndex[1] = column;
                } else if (itemParameter.function == Function::AxisZ) {
                    axisIndex[2] = column;
                }
                if (!itemParameter.identifier.isEmpty()) {
                    for (const Rule &candidate : std::as_const(_rules)) {
                        if (candidate.selectIdentifier == itemParameter.identifier) {
                            rule = &candidate;
                        }
                    }
                }
            }

            if (axisIndex[0] >= 0 && axisIndex[1] >= 0 && axisIndex[2] >= 0) {
                ItemParameter axis = group->channelConfigs()->value<ChannelConfig>(axisIndex[0])->parameter();
                axis.name.clear();
                axis.identifier.clear();
                axis.function = Function::Unset;
                axis.label = QCoreApplication::translate("Mixer::Mixers", "Axis");
                group->insertChannelConfig(axisIndex[0], new ChannelConfigVirtualAxis(group, axis, false));
            }

            if (!groupRecord.count.isEmpty()) {
                group->setCountParam(new ConfigParameter(group, getFact(groupRecord.count), QString(), false));
            }

            const auto factAdded = [this](Function function, Fact *fact) {
                watchFact(fact, function != Function::Type);
            };
            for (int i = 0; i < count; ++i, ++actuatorTypeIndex) {
                int function = 0;
                QString label;
                if (knownType) {
                    function = actuatorType->functionMin + actuatorTypeIndex;
                    label = _functions.value(function).label;
                    if (label.isEmpty()) {
                        qCWarning(MixerLog) << "No label for output function" << function;
                    }
                    QString prefix;
                    if (groupRecord.itemLabelPrefix.size() == 1) {
                        prefix = ActuatorOutputs::expandedName(groupRecord.itemLabelPrefix.first(), i + 1);
                    } else if (i < groupRecord.itemLabelPrefix.size()) {
                        prefix = groupRecord.itemLabelPrefix.at(i);
                    }
                    if (!prefix.isEmpty()) {
                        label = prefix + QStringLiteral(" (") + label + QStringLiteral(")");
                        _specificLabels.insert(function, prefix);
                    }
                }
                group->addChannel(new MixerChannel(group, label, function, i, actuatorTypeIndex,
                                                   *group->channelConfigs(), _parameterManager, rule, factAdded));
            }

            for (const Parameter &parameter : groupRecord.parameters) {
                group->addConfigParam(
                    new ConfigParameter(group, getFact(parameter.name), parameter.label, parameter.advanced));
            }
            _groups->append(group);
            actuatorTypeIndexes.insert(groupRecord.actuatorType, actuatorTypeIndex);
        }
    }
    emit groupsChanged();
}

QString Mixers::getSpecificLabelForFunction(int function) const
{
    const auto forEachChannel = [this](const std::function<bool(const MixerChannel *)> &visit) {
        for (QObject *groupObject : _groups->objectList()) {
            const auto *group = static_cast<const MixerConfigGroup *>(groupObject);
            for (QObject *channelObject : group->channels()->objectList()) {
                if (visit(static_cast<const MixerChannel *>(channelObject))) {
                    return;
                }
            }
        }
    };

    QString result;
    bool found = false;
    forEachChannel([&](const MixerChannel *channel) {
        if (channel->actuatorFunction() != function) {
            return false;
        }
        Fact *typeFact = channel->typeFact();
        if (!typeFact) {
            return false;
        }
        bool duplicate = false;
        forEachChannel([&](const MixerChannel *other) {
            if (other->actuatorFunction() == function) {
                return false;
            }
            Fact *otherType = other->typeFact();
            duplicate = otherType && otherType->rawValue() == typeFact->rawValue();
            return duplicate;
        });
        result = typeFact->enumOrValueString();
        if (duplicate) {
            result += QStringLiteral(" (") + _functions.value(function).label + QStringLiteral(")");
        }
        found = true;
        return true;
    });
    if (found) {
        return result;
    }
    const auto prefix = _specificLabels.constFind(function);
    if (prefix != _specificLabels.cend()) {
        return *prefix;
    }
    return _functions.value(function).label;
}

QSet<int> Mixers::getFunctions(bool requiredOnly) const
{
    QSet<int> functions;
    for (QObject *groupObject : _groups->objectList()) {
        const auto *group = static_cast<const MixerConfigGroup *>(groupObject);
        if (requiredOnly && !group->group().required) {
            continue;
        }
        for (QObject *channelObject : group->channels()->objectList()) {
            const int function = static_cast<const MixerChannel *>(channelObject)->actuatorFunction();
            if (function != 0) {
                functions.insert(function);
            }
        }
    }
    return functions;
}

} // namespace Mixer

#include "moc_Mixer.cpp"
