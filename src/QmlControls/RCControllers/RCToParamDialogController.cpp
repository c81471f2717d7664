#include "RCToParamDialogController.h"

#include "Fact.h"
#include "FactMetaData.h"
#include "MultiVehicleManager.h"
#include "ParameterManager.h"
#include "Vehicle.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QMap>

#include <cmath>
#include <optional>

ZVR_LOGGING_CATEGORY(RCToParamDialogControllerLog, "QMLControls.RCToParamDialogController")

namespace {

const QMap<QString, FactMetaData *> &metaDataMap()
{
    // Read once per process; the metadata outlives every controller.
    static auto *owner = new QObject;
    static const QMap<QString, FactMetaData *> map =
        FactMetaData::createMapFromJsonFile(QStringLiteral(":/json/RCToParamDialog.FactMetaData.json"), owner);
    return map;
}

Fact *makeFact(const QString &name, bool applyDefault, QObject *parent)
{
    auto *fact = new Fact(0, name, FactMetaData::valueTypeDouble, parent);
    if (FactMetaData *metaData = metaDataMap().value(name)) {
        fact->setMetaData(metaData, applyDefault);
    } else {
        qCWarning(RCToParamDialogControllerLog) << "no metadata for" << name;
    }
    return fact;
}

std::optional<double> finiteNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

RCToParamDialogController::RCToParamDialogController(QObject *parent)
    : QObject(parent)
    , _scale(makeFact(QStringLiteral("Scale"), true, this))
    , _center(makeFact(QStringLiteral("CenterValue"), false, this))
    , _min(makeFact(QStringLiteral("MinValue"), false, this))
    , _max(makeFact(QStringLiteral("MaxValue"), false, this))
{
}

void RCToParamDialogController::setTuningFact(Fact *tuningFact)
{
    if (_tuningFact) {
        disconnect(_tuningFact, &Fact::vehicleUpdated, this, &RCToParamDialogController::_parameterUpdated);
    }
    _tuningFact = tuningFact;
    emit tuningFactChanged(tuningFact);
    if (!tuningFact) {
        return;
    }
    _center->setRawValue(tuningFact->rawValue().toDouble());
    _min->setRawValue(tuningFact->rawMin().toDouble());
    _max->setRawValue(tuningFact->rawMax().toDouble());
    connect(tuningFact, &Fact::vehicleUpdated, this, &RCToParamDialogController::_parameterUpdated);

    // The dialog is reached from a connected vehicle's editor; without one nothing answers.
    Vehicle *vehicle = MultiVehicleManager::instance()->activeVehicle();
    if (vehicle && vehicle->parameterManager()) {
        vehicle->parameterManager()->refreshParameter(-1, tuningFact->name());
    } else {
        qCDebug(RCToParamDialogControllerLog) << "no active vehicle to refresh" << tuningFact->name();
    }
}

void RCToParamDialogController::_parameterUpdated()
{
    if (_ready) {
        return;
    }
    _ready = true;
    emit readyChanged(true);
}

QString RCToParamDialogController::validate(const QString &scaleText, const QString &centerText, const QString &minText,
                                            const QString &maxText) const
{
    const auto scale = finiteNumber(scaleText);
    const auto center = finiteNumber(centerText);
    const auto min = finiteNumber(minText);
    const auto max = finiteNumber(maxText);
    if (!scale || !center || !min || !max) {
        return tr("Scale, center, min and max must all be numbers.");
    }
    if (*scale < -1.0 || *scale > 1.0) {
        return tr("Scale must be between -1 and 1.");
    }
    if (*min > *center || *center > *max) {
        return tr("Min must not be above center, nor center above max.");
    }
    if (_tuningFact) {
        bool okMin = false;
        bool okMax = false;
        const double rawMin = _tuningFact->rawMin().toDouble(&okMin);
        const double rawMax = _tuningFact->rawMax().toDouble(&okMax);
        if ((okMin && *min < rawMin) || (okMax && *max > rawMax)) {
            return tr("Min and max must lie within %1 and %2.").arg(rawMin).arg(rawMax);
        }
    }
    return QString();
}

bool RCToParamDialogController::sendMapping(int tuningIndex, const QString &scaleText, const QString &centerText,
                                            const QString &minText, const QString &maxText) const
{
    if (!_tuningFact || tuningIndex < 0 || tuningIndex > 2 || !validate(scaleText, centerText, minText, maxText).isEmpty()) {
        return false;
    }
    Vehicle *vehicle = MultiVehicleManager::instance()->activeVehicle();
    if (!vehicle) {
        return false;
    }
    vehicle->sendParamMapRC(_tuningFact->name(), scaleText.trimmed().toDouble(), centerText.trimmed().toDouble(), tuningIndex,
                            minText.trimmed().toDouble(), maxText.trimmed().toDouble());
    return true;
}

#include "moc_RCToParamDialogController.cpp"
