#include "Actuators.h"

#include "Fact.h"
#include "ParameterManager.h"
#include "QmlObjectListModel.h"
#include "VehicleServiceHost.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtQml/qqml.h>

#include <algorithm>
#include <cmath>
#include <limits>

ZVR_LOGGING_CATEGORY(ActuatorsLog, "Vehicle.Actuators.Actuators")

namespace {

// An integral JSON number in the 32-bit range; anything else reads as 0.
int readInt(const QJsonValue &value)
{
    if (!value.isDouble()) {
        return 0;
    }
    const double number = value.toDouble();
    if (std::trunc(number) != number || number < std::numeric_limits<int32_t>::min()
        || number > std::numeric_limits<int32_t>::max()) {
        return 0;
    }
    return static_cast<int>(number);
}

bool readKey(const QString &key, int &id)
{
    bool ok = false;
    id = key.toInt(&ok, 10);
    return ok;
}

Mixer::Function itemFunction(const QString &text, bool &known)
{
    static const QList<QPair<QString, Mixer::Function>> functions = {
        {QStringLiteral("posx"), Mixer::Function::PositionX},    {QStringLiteral("posy"), Mixer::Function::PositionY},
        {QStringLiteral("posz"), Mixer::Function::PositionZ},    {QStringLiteral("spin-dir"), Mixer::Function::SpinDirection},
        {QStringLiteral("axisx"), Mixer::Function::AxisX},       {QStringLiteral("axisy"), Mixer::Function::AxisY},
        {QStringLiteral("axisz"), Mixer::Function::AxisZ},       {QStringLiteral("type"), Mixer::Function::Type},
    };
    known = true;
    for (const auto &[name, function] : functions) {
        if (name == text) {
            return function;
        }
    }
    known = text.isEmpty();
    return Mixer::Function::Unset;
}

} // namespace

Actuators::Actuators(QObject *parent, VehicleServiceHost *vehicle, ParameterManager *parameters)
    : QObject(parent)
    , _actuatorOutputs(new QmlObjectListModel(this))
    , _actuatorActions(new QmlObjectListModel(this))
    , _actuatorTest(vehicle)
    , _mixer(parameters)
    , _motorAssignment(nullptr, vehicle, _actuatorOutputs)
    , _vehicle(vehicle)
    , _parameters(parameters)
{
    qRegisterMetaType<Actuators *>("Actuators*");

    connect(&_mixer, &Mixer::Mixers::paramChanged, this, &Actuators::parametersChanged);
    connect(&_mixer, &Mixer::Mixers::geometryParamChanged, this, &Actuators::updateGeometryImage);
    connect(&_motorAssignment, &MotorAssignment::activeChanged, this, &Actuators::motorAssignmentActiveChanged);
    connect(&_motorAssignment, &MotorAssignment::messageChanged, this, &Actuators::motorAssignmentMessageChanged);
    connect(&_motorAssignment, &MotorAssignment::onAbort, this, [this] {
        for (ActuatorGeometry &geometry : GeometryImage::VehicleGeometryImageProvider::instance()->actuators()) {
            if (geometry.type == ActuatorGeometry::Type::Motor) {
                geometry.highlight = false;
            }
        }
        updateGeometryImage();
    });
}

void Actuators::registerQmlTypes()
{
    const QString reason = QStringLiteral("Reference only");
    qmlRegisterUncreatableType<Actuators>("ZVR", 1, 0, "Actuators", reason);
    qmlRegisterUncreatableType<ActuatorOutputs::ActuatorOutput>("ZVR", 1, 0, "ActuatorOutput", reason);
    qmlRegisterUncreatableType<ActuatorOutputs::ActuatorOutputSubgroup>("ZVR", 1, 0, "ActuatorOutputSubgroup", reason);
    qmlRegisterUncreatableType<ActuatorOutputs::ActuatorOutputChannel>("ZVR", 1, 0, "ActuatorOutputChannel", reason);
    qmlRegisterUncreatableType<ActuatorOutputs::ChannelConfig>("ZVR", 1, 0, "ActuatorOutputChannelConfig", reason);
    qmlRegisterUncreatableType<ActuatorOutputs::ChannelConfigInstance>("ZVR", 1, 0,
                                                                       "ActuatorOutputChannelConfigInstance", reason);
    qmlRegisterUncreatableType<ActuatorOutputs::ConfigParameter>("ZVR", 1, 0, "ActuatorOutputConfigParameter", reason);
    qmlRegisterUncreatableType<ActuatorTesting::ActuatorTest>("ZVR", 1, 0, "ActuatorTest", reason);
    qmlRegisterUncreatableType<ActuatorTesting::Actuator>("ZVR", 1, 0, "ActuatorTestActuator", reason);
    qmlRegisterUncreatableType<ActuatorActions::Action>("ZVR", 1, 0, "ActuatorAction", reason);
    qmlRegisterUncreatableType<ActuatorActions::ActionGroup>("ZVR", 1, 0, "ActuatorActionGroup", reason);
    qmlRegisterUncreatableType<Mixer::Mixers>("ZVR", 1, 0, "Mixers", reason);
    qmlRegisterUncreatableType<Mixer::MixerConfigGroup>("ZVR", 1, 0, "MixerConfigGroup", reason);
    qmlRegisterUncreatableType<Mixer::MixerChannel>("ZVR", 1, 0, "MixerChannel", reason);
    qmlRegisterUncreatableType<Mixer::ChannelConfig>("ZVR", 1, 0, "MixerChannelConfig", reason);
    qmlRegisterUncreatableType<Mixer::ChannelConfigInstance>("ZVR", 1, 0, "MixerChannelConfigInstance", reason);
    qmlRegisterUncreatableType<Mixer::ConfigParameter>("ZVR", 1, 0, "MixerConfigParameter", reason);
}

void Actuators::load(const QString &jsonFile, const QJsonDocument &document)
{
    _loadError.clear();
    if (!document.isNull()) {
        _jsonMetadata = document;
        return;
    }
    _loadError = tr("Could not load metadata file: %1").arg(jsonFile);
    _jsonMetadata = QJsonDocument();
    qCWarning(ActuatorsLog) << _loadError;
}

void Actuators::init()
{
    if (_init) {
        return;
    }
    if (_parameters && !_parameters->parametersReady()) {
        qWarning() << "Incorrect calling order, parameters not yet ready";
    }
    if (!parseJson(_jsonMetadata)) {
        return;
    }
    _jsonMetadata = QJsonDocument();

    for (int i = 0; i < _actuatorOutputs->count();) {
        auto *output = _actuatorOutputs->value<ActuatorOutputs::ActuatorOutput>(i);
        if (!output->enableParam() && !output->hasExistingOutputFunctionParams()) {
            qCDebug(ActuatorsLog) << "Removing actuator group w/o function parameters at" << i;
            _actuatorOutputs->removeAt(i);
            delete output;
        } else {
            ++i;
        }
    }
    emit actuatorOutputsChanged();
    parametersChanged();
}

void Actuators::watchFact(Fact *fact)
{
    if (!fact || _watchedFacts.contains(fact)) {
        return;
    }
    connect(fact, &Fact::rawValueChanged, this, &Actuators::parametersChanged);
    _watchedFacts.insert(fact);
}

Fact *Actuators::getFact(const QString &paramName)
{
    ParameterManager *parameters = _parameters;
    if (!parameters || !parameters->parameterExists(-1, paramName)) {
        qCDebug(ActuatorsLog) << "Mixer: Param does not exist:" << paramName;
        return nullptr;
    }
    Fact *fact = parameters->getParameter(-1, paramName);
    watchFact(fact);
    return fact;
}

Condition Actuators::readCondition(const QJsonValue &object, const QString &key)
{
    return Condition(object[key].toString(), _parameters, key);
}

ActuatorOutputs::ConfigParameter *Actuators::readConfigParameter(ActuatorOutputs::ActuatorOutput *owner,
                                                                 const QJsonValue &entry)
{
    Parameter parameter;
    parameter.parse(entry);
    const QString functionText = entry[QStringLiteral("function")].toString();
    auto function = ActuatorOutputs::ConfigParameter::Function::Unset;
    if (functionText == QStringLiteral("enable")) {
        function = ActuatorOutputs::ConfigParameter::Function::Enable;
    } else if (functionText == QStringLiteral("primary")) {
        function = ActuatorOutputs::ConfigParameter::Function::Primary;
    } else if (!functionText.isEmpty()) {
        qCWarning(ActuatorsLog) << "Unknown function " << functionText << "for param" << parameter.name;
    }
    qCDebug(ActuatorsLog) << "param:" << parameter.name << "label:" << parameter.label << "function:" << functionText;
    return new ActuatorOutputs::ConfigParameter(owner, getFact(parameter.name), parameter.label, function);
}

bool Actuators::parseJson(const QJsonDocument &json)
{
    using namespace ActuatorOutputs;

    _actuatorOutputs->clearAndDeleteContents();

    const QJsonObject root = json.object();
    const QJsonValue outputs = root.value(QStringLiteral("outputs_v1"));
    const QJsonValue functions = root.value(QStringLiteral("functions_v1"));
    const QJsonValue mixer = root.value(QStringLiteral("mixer_v1"));
    QStringList missing;
    const auto isMissing = [](const QJsonValue &value) { return value.isUndefined() || value.isNull(); };
    if (isMissing(outputs)) {
        missing.append(QStringLiteral("outputs_v1"));
    }
    if (isMissing(functions)) {
        missing.append(QStringLiteral("functions_v1"));
    }
    if (isMissing(mixer)) {
        missing.append(QStringLiteral("mixer_v1"));
    }
    if (!missing.isEmpty()) {
        if (_loadError.isEmpty()) {
            _loadError = tr("Missing required JSON sections: %1").arg(missing.join(QStringLiteral(", ")));
        }
        qCWarning(ActuatorsLog) << _loadError;
        return false;
    }

    ParameterManager *parameters = _parameters;
    const auto watch = [this](Fact *fact) { watchFact(fact); };

    for (const QJsonValue groupJson : outputs.toArray()) {
        const QString label = groupJson[QStringLiteral("label")].toString();
        qCDebug(ActuatorsLog) << "Actuator group:" << label;
        const Condition groupsVisible = readCondition(groupJson, QStringLiteral("show-subgroups-if"));
        watchFact(groupsVisible.fact());
        auto *output = new ActuatorOutput(this, label, groupsVisible);
        _actuatorOutputs->append(output);

        for (const QJsonValue parameterJson : groupJson[QStringLiteral("parameters")].toArray()) {
            ConfigParameter *param = readConfigParameter(output, parameterJson);
            if (param->function() == ConfigParameter::Function::Enable) {
                output->setEnableParam(param);
            } else {
                output->addConfigParam(param);
            }
        }

        for (const QJsonValue subgroupJson : groupJson[QStringLiteral("subgroups")].toArray()) {
            auto *subgroup = new ActuatorOutputSubgroup(this, subgroupJson[QStringLiteral("label")].toString());
            output->addSubgroup(subgroup);

            const QJsonValue actions = subgroupJson[QStringLiteral("supported-actions")];
            const QJsonObject actionsObject = actions.toObject();
            for (auto it = actionsObject.constBegin(); it != actionsObject.constEnd(); ++it) {
                static const QMap<QString, ActuatorActions::Config::Type> actionTypes = {
                    {QStringLiteral("beep"), ActuatorActions::Config::Type::Beep},
                    {QStringLiteral("3d-mode-on"), ActuatorActions::Config::Type::Mode3DOn},
                    {QStringLiteral("3d-mode-off"), ActuatorActions::Config::Type::Mode3DOff},
                    {QStringLiteral("set-spin-direction1"), ActuatorActions::Config::Type::SpinDirection1},
                    {QStringLiteral("set-spin-direction2"), ActuatorActions::Config::Type::SpinDirection2},
                };
                const auto type = actionTypes.constFind(it.key());
                if (type == actionTypes.cend()) {
                    qCWarning(ActuatorsLog) << "Unknown 'supported-actions':" << it.key();
                    continue;
                }
                ActuatorActions::Config action;
                action.type = *type;
                for (const QJsonValue actuatorType : it.value()[QStringLiteral("actuator-types")].toArray()) {
                    action.actuatorTypes.insert(actuatorType.toString());
                }
                action.condition = readCondition(it.value(), QStringLiteral("supported-if"));
                watchFact(action.condition.fact());
                subgroup->addAction(action);
            }

            for (const QJsonValue parameterJson : subgroupJson[QStringLiteral("parameters")].toArray()) {
                ConfigParameter *param = readConfigParameter(output, parameterJson);
                if (param->function() == ConfigParameter::Function::Primary) {
                    subgroup->setPrimaryParam(param);
                } else {
                    subgroup->addConfigParam(param);
                }
            }

            for (const QJsonValue channelParameterJson : subgroupJson[QStringLiteral("per-channel-parameters")].toArray()) {
                Parameter parameter;
                parameter.parse(channelParameterJson);
                static const QMap<QString, ChannelConfig::Function> channelFunctions = {
                    {QStringLiteral("function"), ChannelConfig::Function::Function},
                    {QStringLiteral("disarmed"), ChannelConfig::Function::Disarmed},
                    {QStringLiteral("min"), ChannelConfig::Function::Min},
                    {QStringLiteral("max"), ChannelConfig::Function::Max},
                    {QStringLiteral("failsafe"), ChannelConfig::Function::Failsafe},
                };
                const QString functionText = channelParameterJson[QStringLiteral("function")].toString();
                auto function = ChannelConfig::Function::Unset;
                if (!functionText.isEmpty()) {
                    const auto found = channelFunctions.constFind(functionText);
                    if (found == channelFunctions.cend()) {
                        qCWarning(ActuatorsLog) << "Unknown 'function':" << functionText;
                    } else {
                        function = *found;
                    }
                }
                const Condition visibility = readCondition(channelParameterJson, QStringLiteral("show-if"));
                watchFact(visibility.fact());
                qCDebug(ActuatorsLog) << "per-channel-param:" << parameter.label << "param:" << parameter.name;
                subgroup->addChannelConfig(new ChannelConfig(this, parameter, function, visibility));
            }

            for (const QJsonValue channelJson : subgroupJson[QStringLiteral("channels")].toArray()) {
                const QString channelLabel = channelJson[QStringLiteral("label")].toString();
                const int paramIndex = readInt(channelJson[QStringLiteral("param-index")]);
                qCDebug(ActuatorsLog) << "channel label:" << channelLabel << "param-index" << paramIndex;
                subgroup->addChannel(new ActuatorOutputChannel(this, channelLabel, paramIndex,
                                                               *subgroup->channelConfigs(), parameters, watch));
            }
        }
    }

    _showUi = Condition(root.value(QStringLiteral("show-ui-if")).toString(), parameters, QStringLiteral("show-ui-if"));

    QMap<int, Mixer::Mixers::OutputFunction> functionTable;
    parseFunctions(functions.toObject(), functionTable);

    const QJsonObject mixerObject = mixer.toObject();
    QMap<QString, Mixer::ActuatorType> actuatorTypes;
    const QJsonObject typesObject = mixerObject.value(QStringLiteral("actuator-types")).toObject();
    for (auto it = typesObject.constBegin(); it != typesObject.constEnd(); ++it) {
        const QJsonValue typeJson = it.value();
        Mixer::ActuatorType type;
        type.functionMin = readInt(typeJson[QStringLiteral("function-min")]);
        type.functionMax = readInt(typeJson[QStringLiteral("function-max")]);
        type.labelIndexOffset = readInt(typeJson[QStringLiteral("label-index-offset")]);
        const QJsonValue values = typeJson[QStringLiteral("values")];
        type.values.min = static_cast<float>(values[QStringLiteral("min")].toDouble());
        type.values.max = static_cast<float>(values[QStringLiteral("max")].toDouble());
        type.values.defaultValue = static_cast<float>(values[QStringLiteral("default")].toDouble());
        if (values[QStringLiteral("default-is-nan")].toBool()) {
            type.values.defaultValue = std::numeric_limits<float>::quiet_NaN();
        }
        type.values.reversible = values[QStringLiteral("reversible")].toBool();
        for (const QJsonValue parameterJson : typeJson[QStringLiteral("per-item-parameters")].toArray()) {
            Parameter parameter;
            parameter.parse(parameterJson);
            type.perItemParameters.append(parameter);
        }
        actuatorTypes.insert(it.key(), type);
    }
    // Ranges come from the vehicle: test the ids that exist for membership instead of
    // walking a range that may span the whole integer line.
    for (auto type = actuatorTypes.cbegin(); type != actuatorTypes.cend(); ++type) {
        if (type.key() == QStringLiteral("DEFAULT")) {
            continue;
        }
        for (auto function = functionTable.begin(); function != functionTable.end(); ++function) {
            if (function.key() >= type->functionMin && function.key() <= type->functionMax) {
                function->actuatorType = type.key();
            }
        }
    }

    QList<Mixer::MixerOption> mixerOptions;
    for (const QJsonValue optionJson : mixerObject.value(QStringLiteral("config")).toArray()) {
        Mixer::MixerOption option;
        option.option = optionJson[QStringLiteral("option")].toString();
        option.type = optionJson[QStringLiteral("type")].toString();
        option.title = optionJson[QStringLiteral("title")].toString();
        option.helpUrl = optionJson[QStringLiteral("help-url")].toString();
        for (const QJsonValue groupJson : optionJson[QStringLiteral("actuators")].toArray()) {
            Mixer::MixerOption::ActuatorGroup group;
            group.groupLabel = groupJson[QStringLiteral("group-label")].toString();
            const QJsonValue count = groupJson[QStringLiteral("count")];
            if (count.isString()) {
                group.count = count.toString();
            } else {
                group.fixedCount = readInt(count);
            }
            group.actuatorType = groupJson[QStringLiteral("actuator-type")].toString();
            group.required = groupJson[QStringLiteral("required")].toBool();
            for (const QJsonValue parameterJson : groupJson[QStringLiteral("parameters")].toArray()) {
                Parameter parameter;
                parameter.parse(parameterJson);
                group.parameters.append(parameter);
            }
            for (const QJsonValue itemJson : groupJson[QStringLiteral("per-item-parameters")].toArray()) {
                Mixer::ItemParameter item;
                item.parse(itemJson);
                item.identifier = itemJson[QStringLiteral("identifier")].toString();
                const QString functionText = itemJson[QStringLiteral("function")].toString();
                bool known = false;
                item.function = itemFunction(functionText, known);
                if (!known) {
                    qCWarning(ActuatorsLog) << "Unknown param function:" << functionText;
                }
                if (item.name.isEmpty()) {
                    for (const QJsonValue value : itemJson[QStringLiteral("value")].toArray()) {
                        item.values.append(static_cast<float>(value.toDouble()));
                    }
                    if (item.values.size() != group.fixedCount && item.values.size() != 1) {
                        qCWarning(ActuatorsLog) << "Invalid mixer param config:" << group.fixedCount << ","
                                                << item.values.size();
                        continue;
                    }
                }
                group.perItemParameters.append(item);
            }
            const QJsonValue prefix = groupJson[QStringLiteral("item-label-prefix")];
            if (prefix.isString()) {
                group.itemLabelPrefix.append(prefix.toString());
            } else {
                for (const QJsonValue text : prefix.toArray()) {
                    group.itemLabelPrefix.append(text.toString());
                }
                if (group.itemLabelPrefix.size() != group.fixedCount && group.itemLabelPrefix.size() > 1) {
                    qCWarning(ActuatorsLog) << "Invalid mixer config (item-label-prefix):" << group.fixedCount << ","
                                            << group.itemLabelPrefix.size();
                }
            }
            option.actuators.append(group);
        }
        mixerOptions.append(option);
    }

    QList<Mixer::Rule> rules;
    for (const QJsonValue ruleJson : mixerObject.value(QStringLiteral("rules")).toArray()) {
        Mixer::Rule rule;
        rule.selectIdentifier = ruleJson[QStringLiteral("select-identifier")].toString();
        for (const QJsonValue identifier : ruleJson[QStringLiteral("apply-identifiers")].toArray()) {
            rule.applyIdentifiers.append(identifier.toString());
        }
        const QJsonObject items = ruleJson[QStringLiteral("items")].toObject();
        for (auto it = items.constBegin(); it != items.constEnd(); ++it) {
            int key = 0;
            if (!readKey(it.key(), key)) {
                continue;
            }
            QList<Mixer::Rule::RuleItem> ruleItems;
            const QJsonArray array = it.value().toArray();
            for (const QJsonValue itemJson : array) {
                const QJsonObject itemObject = itemJson.toObject();
                Mixer::Rule::RuleItem item;
                item.hasMin = itemObject.contains(QStringLiteral("min"));
                item.hasMax = itemObject.contains(QStringLiteral("max"));
                item.hasDefault = itemObject.contains(QStringLiteral("default"));
                item.min = static_cast<float>(itemObject.value(QStringLiteral("min")).toDouble());
                item.max = static_cast<float>(itemObject.value(QStringLiteral("max")).toDouble());
                item.defaultValue = static_cast<float>(itemObject.value(QStringLiteral("default")).toDouble());
                item.hidden = itemObject.value(QStringLiteral("hidden")).toBool();
                item.disabled = itemObject.value(QStringLiteral("disabled")).toBool();
                ruleItems.append(item);
            }
            if (ruleItems.size() == rule.applyIdentifiers.size()) {
                rule.items.insert(key, ruleItems);
            } else {
                qCWarning(ActuatorsLog) << "Rules: unexpected num items in " << array
                                        << "expected:" << rule.applyIdentifiers.size();
            }
        }
        rules.append(rule);
    }

    _mixer.reset(actuatorTypes, mixerOptions, functionTable, rules);
    _init = true;
    return true;
}

void Actuators::parseFunctions(const QJsonObject &functions, QMap<int, Mixer::Mixers::OutputFunction> &table)
{
    ParameterManager *parameters = _parameters;
    for (auto it = functions.constBegin(); it != functions.constEnd(); ++it) {
        int id = 0;
        if (!readKey(it.key(), id)) {
            continue;
        }
        const QJsonValue entry = it.value();
        Mixer::Mixers::OutputFunction function;
        function.label = entry[QStringLiteral("label")].toString();
        if (function.label.isEmpty()) {
            continue;
        }
        const QJsonValue note = entry[QStringLiteral("note")];
        function.note = note[QStringLiteral("text")].toString();
        function.noteCondition = Condition(note[QStringLiteral("condition")].toString(), parameters);
        watchFact(function.noteCondition.fact());
        function.excludeFromActuatorTesting = entry[QStringLiteral("exclude-from-actuator-testing")].toBool();
        table.insert(id, function);
    }
    if (ActuatorsLog().isDebugEnabled()) {
        QStringList dump;
        for (auto it = table.cbegin(); it != table.cend(); ++it) {
            dump.append(QStringLiteral("%1: %2").arg(it.key()).arg(it->label));
        }
        qCDebug(ActuatorsLog) << "functions:" << dump;
    }
}

void Actuators::parametersChanged()
{
    qCDebug(ActuatorsLog) << "Param update";
    _mixer.update();

    const QMap<int, Mixer::Mixers::OutputFunction> &functions = _mixer.functions();
    QList<int> configured;
    for (int i = 0; i < _actuatorOutputs->count(); ++i) {
        auto *output = _actuatorOutputs->value<ActuatorOutputs::ActuatorOutput>(i);
        output->clearNotes();
        QList<Fact *> functionFacts;
        output->getAllChannelFunctions(functionFacts);
        for (Fact *fact : std::as_const(functionFacts)) {
            const int value = fact->rawValue().toInt();
            if (value != 0) {
                configured.append(value);
            }
            const auto function = functions.constFind(value);
            if (function != functions.cend() && !function->note.isEmpty() && function->noteCondition.evaluate()) {
                qCDebug(ActuatorsLog) << "Showing Note:" << function->note;
                output->addNote(function->note);
            }
        }
        for (QObject *subgroupObject : output->subgroups()->objectList()) {
            auto *subgroup = static_cast<ActuatorOutputs::ActuatorOutputSubgroup *>(subgroupObject);
            for (QObject *config : subgroup->channelConfigs()->objectList()) {
                emit static_cast<ActuatorOutputs::ChannelConfig *>(config)->visibleChanged();
            }
        }
    }

    std::sort(configured.begin(), configured.end());
    configured.erase(std::unique(configured.begin(), configured.end()), configured.end());
    const QSet<int> configuredSet(configured.cbegin(), configured.cend());

    QList<ActuatorTesting::Actuator *> testActuators;
    const QMap<QString, Mixer::ActuatorType> &actuatorTypes = _mixer.actuatorTypes();
    for (int id : std::as_const(configured)) {
        const QString label = _mixer.getSpecificLabelForFunction(id);
        const auto function = functions.constFind(id);
        if (function != functions.cend() && function->excludeFromActuatorTesting) {
            continue;
        }
        bool made = false;
        for (auto type = actuatorTypes.cbegin(); type != actuatorTypes.cend(); ++type) {
            if (type->functionMin <= id && id <= type->functionMax) {
                testActuators.append(new ActuatorTesting::Actuator(&_actuatorTest, label, type->values.min,
                                                                   type->values.max, type->values.defaultValue, id,
                                                                   type.key() == QStringLiteral("motor")));
                made = true;
                break;
            }
        }
        const auto fallback = actuatorTypes.constFind(QStringLiteral("DEFAULT"));
        if (!made && fallback != actuatorTypes.cend()) {
            testActuators.append(new ActuatorTesting::Actuator(&_actuatorTest, label, fallback->values.min,
                                                               fallback->values.max, fallback->values.defaultValue, id,
                                                               false));
        }
    }
    _actuatorTest.updateFunctions(testActuators);

    const QSet<int> required = _mixer.getFunctions(true);
    _hasUnsetRequiredFunctions = std::any_of(required.cbegin(), required.cend(),
                                             [&configuredSet](int id) { return !configuredSet.contains(id); });
    emit hasUnsetRequiredFunctionsChanged();

    updateFunctionMetadata();
    updateActuatorActions();
    updateGeometryImage();
}

void Actuators::updateFunctionMetadata()
{
    QList<int> functions = _mixer.getFunctions(false).values();
    std::sort(functions.begin(), functions.end());
    QMap<int, QString> labels;
    for (int id : std::as_const(functions)) {
        labels.insert(id, _mixer.getSpecificLabelForFunction(id));
    }
    if (labels == _usedMixerLabels) {
        return;
    }
    _usedMixerLabels = labels;
    ++_functionMetadataUpdates;

    const QSet<int> functionSet(functions.cbegin(), functions.cend());
    const QMap<QString, Mixer::ActuatorType> &actuatorTypes = _mixer.actuatorTypes();
    // A range from the vehicle may be huge: an id is removed when it is in a range and
    // not used, tested per listed id rather than by walking the range.
    const auto removed = [&](int id) {
        if (functionSet.contains(id)) {
            return false;
        }
        for (auto type = actuatorTypes.cbegin(); type != actuatorTypes.cend(); ++type) {
            if (type.key() != QStringLiteral("DEFAULT") && type->functionMin <= id && id <= type->functionMax) {
                return true;
            }
        }
        return false;
    };

    for (int i = 0; i < _actuatorOutputs->count(); ++i) {
        _actuatorOutputs->value<ActuatorOutputs::ActuatorOutput>(i)->forEachOutputFunction(
            [&](ActuatorOutputs::ActuatorOutputSubgroup *, ActuatorOutputs::ChannelConfigInstance *, Fact *fact) {
                QStringList strings = fact->enumStrings();
                if (strings.isEmpty()) {
                    return;
                }
                QVariantList values = fact->enumValues();
                for (int id : std::as_const(functions)) {
                    const int at = values.indexOf(QVariant(id));
                    if (at >= 0) {
                        strings[at] = labels.value(id);
                        continue;
                    }
                    int insertAt = values.size();
                    for (int v = 0; v < values.size(); ++v) {
                        if (values[v].toInt() > id) {
                            insertAt = v;
                            break;
                        }
                    }
                    values.insert(insertAt, id);
                    strings.insert(insertAt, labels.value(id));
                }
                for (int v = 0; v < values.size();) {
                    if (removed(values[v].toInt())) {
                        values.removeAt(v);
                        strings.removeAt(v);
                    } else {
                        ++v;
                    }
                }
                fact->setEnumInfo(strings, values);
            });
    }
}

void Actuators::updateActuatorActions()
{
    _actuatorActions->clearAndDeleteContents();
    QSet<int> handled;
    const QMap<int, Mixer::Mixers::OutputFunction> &functions = _mixer.functions();
    for (int i = 0; i < _actuatorOutputs->count(); ++i) {
        _actuatorOutputs->value<ActuatorOutputs::ActuatorOutput>(i)->forEachOutputFunction(
            [&](ActuatorOutputs::ActuatorOutputSubgroup *subgroup, ActuatorOutputs::ChannelConfigInstance *,
                Fact *fact) {
                const int value = fact->rawValue().toInt();
                const auto function = functions.constFind(value);
                if (value == 0 || handled.contains(value) || function == functions.cend()) {
                    return;
                }
                for (const ActuatorActions::Config &config : subgroup->actions()) {
                    if (!config.condition.evaluate()
                        || (!config.actuatorTypes.isEmpty() && !config.actuatorTypes.contains(function->actuatorType))) {
                        continue;
                    }
                    ActuatorActions::ActionGroup *group = nullptr;
                    for (QObject *object : _actuatorActions->objectList()) {
                        auto *candidate = static_cast<ActuatorActions::ActionGroup *>(object);
                        if (candidate->type() == config.type) {
                            group = candidate;
                            break;
                        }
                    }
                    if (!group) {
                        group = new ActuatorActions::ActionGroup(this, config.typeToLabel(), config.type);
                        _actuatorActions->append(group);
                    }
                    group->addAction(new ActuatorActions::Action(group, config, function->label, value, _vehicle));
                    handled.insert(value);
                }
            });
    }
    emit actuatorActionsChanged();
}

void Actuators::updateGeometryImage()
{
    QList<ActuatorGeometry> &drawn = GeometryImage::VehicleGeometryImageProvider::instance()->actuators();
    const QList<ActuatorGeometry> previous = drawn;
    drawn.clear();

    for (QObject *groupObject : _mixer.groups()->objectList()) {
        const auto *group = static_cast<const Mixer::MixerConfigGroup *>(groupObject);
        for (QObject *channelObject : group->channels()->objectList()) {
            ActuatorGeometry geometry;
            if (static_cast<const Mixer::MixerChannel *>(channelObject)
                    ->getGeometry(_mixer.actuatorTypes(), group->group(), geometry)) {
                qCDebug(ActuatorsLog) << "Airframe actuator:" << geometry.index << "pos:" << geometry.position;
                drawn.append(geometry);
            }
        }
    }

    // Keeps the motor identification marks across redraws.
    if (!previous.isEmpty() && previous.size() == drawn.size()) {
        for (int i = 0; i < drawn.size(); ++i) {
            if (previous[i].type == drawn[i].type && previous[i].index == drawn[i].index) {
                drawn[i].highlight = previous[i].highlight;
            }
        }
    }

    _imageRefreshFlag = !_imageRefreshFlag;
    emit imageRefreshFlagChanged();
    _motorAssignmentEnabled = std::any_of(drawn.cbegin(), drawn.cend(), [](const ActuatorGeometry &geometry) {
        return geometry.type == ActuatorGeometry::Type::Motor;
    });
    emit motorAssignmentEnabledChanged();
}

void Actuators::imageClicked(QSizeF displaySize, float x, float y)
{
    GeometryImage::VehicleGeometryImageProvider *provider = GeometryImage::VehicleGeometryImageProvider::instance();
    const QPointF position(x, y);
    const int motorIndex = provider->getHighlightedMotorIndexAtPos(displaySize, position);
    qCDebug(ActuatorsLog) << "Image clicked: position:" << position << "displaySize:" << displaySize
                          << "motor index:" << motorIndex;
    if (!motorAssignmentActive()) {
        return;
    }
    bool found = false;
    for (ActuatorGeometry &geometry : provider->actuators()) {
        if (geometry.type == ActuatorGeometry::Type::Motor && geometry.index == motorIndex) {
            geometry.highlight = false;
            found = true;
        }
    }
    updateGeometryImage();
    if (found) {
        _motorAssignment.selectMotor(motorIndex);
    }
}

void Actuators::selectActuatorOutput(int index)
{
    _selectedActuatorOutput = (index >= 0 && index < _actuatorOutputs->count()) ? index : 0;
    emit selectedActuatorOutputChanged();
}

ActuatorOutputs::ActuatorOutput *Actuators::selectedActuatorOutput() const
{
    if (_actuatorOutputs->count() == 0) {
        return nullptr;
    }
    return _actuatorOutputs->value<ActuatorOutputs::ActuatorOutput>(_selectedActuatorOutput);
}

bool Actuators::isMultirotor() const
{
    return _mixer.selectedOptionType() == QStringLiteral("multirotor");
}

bool Actuators::initMotorAssignment()
{
    const QList<ActuatorGeometry> &drawn = GeometryImage::VehicleGeometryImageProvider::instance()->actuators();
    const int motors = static_cast<int>(std::count_if(drawn.cbegin(), drawn.cend(), [](const ActuatorGeometry &g) {
        return g.type == ActuatorGeometry::Type::Motor;
    }));
    const auto motorType = _mixer.actuatorTypes().constFind(QStringLiteral("motor"));
    if (motorType == _mixer.actuatorTypes().cend()) {
        qWarning() << "Actuator type 'motor' not found";
        return false;
    }
    return _motorAssignment.initAssignment(_selectedActuatorOutput, motorType->functionMin, motors);
}

void Actuators::startMotorAssignment()
{
    for (ActuatorGeometry &geometry : GeometryImage::VehicleGeometryImageProvider::instance()->actuators()) {
        if (geometry.type == ActuatorGeometry::Type::Motor) {
            geometry.highlight = true;
        }
    }
    updateGeometryImage();
    _motorAssignment.start();
}

void Actuators::spinCurrentMotor()
{
    _motorAssignment.spinCurrentMotor();
}

void Actuators::abortMotorAssignment()
{
    _motorAssignment.abort();
}

#include "moc_Actuators.cpp"
