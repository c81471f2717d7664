#include "VehicleComponent.h"

#include "Fact.h"
#include "ParameterManager.h"
#include "Vehicle.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>

ZVR_LOGGING_CATEGORY(VehicleComponentLog, "AutoPilotPlugins.VehicleComponent")

namespace {

constexpr int kMaxApmBatteryInstances = 16;

// ArduPilot's battery parameter prefixes: "BATT_", "BATT2_" ... "BATT9_", "BATTA_" ...
QString apmBatteryPrefix(const QString &paramPrefix, int instance)
{
    if (instance == 0) {
        return paramPrefix + QLatin1Char('_');
    }
    if (instance <= 8) {
        return paramPrefix + QString::number(instance + 1) + QLatin1Char('_');
    }
    return paramPrefix + QChar(56 + instance) + QLatin1Char('_');
}

QString apmBatteryLabel(int instance)
{
    return instance <= 8 ? QString::number(instance + 1) : QString(QChar(56 + instance));
}

int integerOf(const QJsonValue &value)
{
    if (value.isDouble()) {
        return value.toInt();
    }
    return value.toVariant().toString().toInt();
}

} // namespace

VehicleComponent::VehicleComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot,
                                   AutoPilotPlugin::KnownVehicleComponent knownVehicleComponent, QObject *parent)
    : QObject(parent)
    , _vehicle(vehicle)
    , _autopilot(autopilot)
    , _knownVehicleComponent(knownVehicleComponent)
{
    if (!vehicle || !autopilot) {
        qCWarning(VehicleComponentLog) << "Internal error";
    }
}

VehicleComponent::~VehicleComponent() = default;

bool VehicleComponent::_hasParameterManager() const
{
    return _vehicle && _vehicle->parameterManager();
}

void VehicleComponent::_triggerUpdated(const QVariant &value)
{
    Q_UNUSED(value);
    emit setupCompleteChanged();
}

bool VehicleComponent::sectionSetupComplete(const QString &sectionName) const
{
    Q_UNUSED(sectionName);
    return true;
}

void VehicleComponent::_ensureSectionsCached() const
{
    if (_sectionsCached) {
        return;
    }
    // A definition that failed once is not read again.
    _sectionsCached = true;

    const QString path = vehicleConfigJson();
    if (path.isEmpty()) {
        return;
    }
    // Built-in definitions never change: each is parsed once for every vehicle of a fleet.
    static QHash<QString, QJsonDocument> builtIn;
    const bool isBuiltIn = path.startsWith(QLatin1Char(':'));
    QJsonDocument doc = isBuiltIn ? builtIn.value(path) : QJsonDocument();
    if (doc.isNull()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(VehicleComponentLog) << "Failed to open page definition:" << path;
            return;
        }
        QJsonParseError error;
        doc = QJsonDocument::fromJson(file.readAll(), &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject()) {
            qCWarning(VehicleComponentLog) << "Failed to parse page definition:" << path << error.errorString();
            return;
        }
        if (isBuiltIn) {
            builtIn.insert(path, doc);
        }
    }

    const QJsonObject root = doc.object();
    const QJsonObject constants = root.value(QStringLiteral("constants")).toObject();
    ParameterManager *parameters = _hasParameterManager() ? _vehicle->parameterManager() : nullptr;

    for (const QJsonValue &sectionValue : root.value(QStringLiteral("sections")).toArray()) {
        const QJsonObject section = sectionValue.toObject();
        const QString title = section.value(QStringLiteral("title")).toString();
        if (title.isEmpty()) {
            continue;
        }

        QStringList keywords{title};
        for (const QJsonValue &keyword : section.value(QStringLiteral("keywords")).toArray()) {
            keywords.append(keyword.toVariant().toString());
        }
        for (const QJsonValue &control : section.value(QStringLiteral("controls")).toArray()) {
            const QString label = control.toObject().value(QStringLiteral("label")).toString();
            if (!label.isEmpty()) {
                keywords.append(label);
            }
        }
        keywords.removeDuplicates();

        const QJsonObject repeat = section.value(QStringLiteral("repeat")).toObject();
        if (repeat.isEmpty() || !parameters) {
            if (!_sections.contains(title)) {
                _sections.append(title);
            }
            _sectionKeywords[title] = keywords;
            continue;
        }

        const QString paramPrefix = repeat.value(QStringLiteral("paramPrefix")).toString();
        const QString probePostfix = repeat.value(QStringLiteral("probePostfix")).toString();
        const bool apmBattery = repeat.value(QStringLiteral("indexing")).toString() == QLatin1String("apm_battery");
        const int startIndex = repeat.value(QStringLiteral("startIndex")).toInt(1);
        const bool firstOmitsNumber = repeat.value(QStringLiteral("firstIndexOmitsNumber")).toBool(false);
        const QString enableParam = repeat.value(QStringLiteral("enableParam")).toString();
        const QString disabledParamValue = repeat.value(QStringLiteral("disabledParamValue")).toString();

        const auto instancePrefix = [&](int instance) {
            if (apmBattery) {
                return apmBatteryPrefix(paramPrefix, instance);
            }
            const QString index = (instance == 0 && firstOmitsNumber) ? QString() : QString::number(startIndex + instance);
            return paramPrefix + index;
        };

        const bool bookkeeping = !enableParam.isEmpty() && !disabledParamValue.isEmpty();
        DisabledSectionGroup group;
        if (bookkeeping) {
            group.disabledValue = constants.contains(disabledParamValue) ? integerOf(constants.value(disabledParamValue))
                                                                         : disabledParamValue.toInt();
            group.heading = repeat.value(QStringLiteral("disabledSection")).toObject().value(QStringLiteral("heading")).toString();
        }

        int count = 0;
        while ((!apmBattery || count < kMaxApmBatteryInstances)
               && parameters->parameterExists(-1, instancePrefix(count) + probePostfix)) {
            ++count;
        }

        if (count < 2) {
            _sections.append(title);
            _sectionKeywords[title] = keywords;
            if (bookkeeping) {
                group.sectionNames.append(title);
                group.enableParamNames.append(instancePrefix(0) + enableParam);
            }
        } else {
            for (int instance = 0; instance < count; ++instance) {
                const QString label = apmBattery ? apmBatteryLabel(instance) : QString::number(startIndex + instance);
                const QString name = title + QLatin1Char(' ') + label;
                _sections.append(name);
                _sectionKeywords[name] = keywords;
                if (bookkeeping) {
                    group.sectionNames.append(name);
                    group.enableParamNames.append(instancePrefix(instance) + enableParam);
                }
            }
        }
        if (bookkeeping) {
            _disabledSectionGroups.append(group);
        }
    }
}

QStringList VehicleComponent::sections() const
{
    _ensureSectionsCached();
    if (_disabledSectionGroups.isEmpty() || !_hasParameterManager()) {
        return _sections;
    }
    ParameterManager *parameters = _vehicle->parameterManager();
    QStringList listed = _sections;
    for (const DisabledSectionGroup &group : std::as_const(_disabledSectionGroups)) {
        bool anyDisabled = false;
        for (int i = 0; i < group.sectionNames.size(); ++i) {
            const QString &enableName = group.enableParamNames.at(i);
            if (!parameters->parameterExists(-1, enableName)) {
                continue;
            }
            if (parameters->getParameter(-1, enableName)->rawValue().toInt() == group.disabledValue) {
                listed.removeAll(group.sectionNames.at(i));
                anyDisabled = true;
            }
        }
        if (anyDisabled && !group.heading.isEmpty()) {
            listed.append(group.heading);
        }
    }
    return listed;
}

QVariantMap VehicleComponent::sectionKeywords() const
{
    _ensureSectionsCached();
    QVariantMap map;
    for (auto it = _sectionKeywords.cbegin(); it != _sectionKeywords.cend(); ++it) {
        map.insert(it.key(), it.value());
    }
    return map;
}

void VehicleComponent::setupTriggerSignals()
{
    if (!_hasParameterManager()) {
        return;
    }
    ParameterManager *parameters = _vehicle->parameterManager();
    for (const QString &name : setupCompleteChangedTriggerList()) {
        if (parameters->parameterExists(-1, name)) {
            connect(parameters->getParameter(-1, name), &Fact::valueChanged, this, &VehicleComponent::_triggerUpdated);
        }
    }
    _ensureSectionsCached();
    for (const DisabledSectionGroup &group : std::as_const(_disabledSectionGroups)) {
        for (const QString &name : group.enableParamNames) {
            if (parameters->parameterExists(-1, name)) {
                connect(parameters->getParameter(-1, name), &Fact::valueChanged, this, &VehicleComponent::sectionsChanged);
            }
        }
    }
}

void VehicleComponent::addSummaryQmlComponent(QQmlContext *context, QQuickItem *parent)
{
    if (!context) {
        qCWarning(VehicleComponentLog) << "Internal error";
        return;
    }
    QQmlComponent component(context->engine(), QUrl::fromUserInput(QStringLiteral("qrc:/qml/VehicleComponentSummaryButton.qml")));
    if (component.isError()) {
        qCWarning(VehicleComponentLog) << component.errors();
        return;
    }
    QQuickItem *item = qobject_cast<QQuickItem *>(component.create(context));
    if (!item) {
        qCWarning(VehicleComponentLog) << "Internal error";
        return;
    }
    item->setParentItem(parent);
    item->setProperty("vehicleComponent", QVariant::fromValue(this));
}

#include "moc_VehicleComponent.cpp"
