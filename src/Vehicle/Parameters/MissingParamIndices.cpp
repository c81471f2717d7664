#include "MissingParamIndices.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QString>

#include <utility>

ZVR_DECLARE_LOGGING_CATEGORY(ParameterManagerLog)
ZVR_DECLARE_LOGGING_CATEGORY(ParameterManagerVerbose2Log)

MissingParamIndices::MissingParamIndices(int vehicleId, IndexRequester requester)
    : _vehicleId(vehicleId)
    , _requester(std::move(requester))
{
}

bool MissingParamIndices::noteComponent(int componentId, int count)
{
    if (!_declaredCounts.contains(componentId)) {
        _declaredCounts[componentId] = count;
        _totalDeclared += count;
    }
    if (_missing.contains(componentId)) {
        return false;
    }
    QMap<int, int> &missing = _missing[componentId];
    for (int index = 0; index < count; ++index) {
        missing[index] = 0;
    }
    return true;
}

void MissingParamIndices::markAllMissing(int componentId)
{
    for (auto it = _declaredCounts.constBegin(); it != _declaredCounts.constEnd(); ++it) {
        if (componentId != 0 && it.key() != componentId) {
            continue;
        }
        QMap<int, int> &missing = _missing[it.key()];
        for (int index = 0; index < it.value(); ++index) {
            missing[index] = 0;
        }
    }
}

void MissingParamIndices::setComponentComplete(int componentId, int count)
{
    _declaredCounts[componentId] = count;
    _totalDeclared += count;
    _missing[componentId] = QMap<int, int>();
}

bool MissingParamIndices::received(int componentId, int index)
{
    QMap<int, int> &missing = _missing[componentId];
    if (!missing.contains(index)) {
        return false;
    }
    missing.remove(index);
    _batch.removeOne(index);
    (void) fillBatch(false);
    return true;
}

int MissingParamIndices::totalMissing() const
{
    int total = 0;
    for (const QMap<int, int> &missing : _missing) {
        total += missing.count();
    }
    return total;
}

void MissingParamIndices::restart()
{
    _abandoned.clear();
    _batch.clear();
    _reRequesting = false;
}

bool MissingParamIndices::fillBatch(bool afterTimeout)
{
    if (!_reRequesting) {
        return false;
    }
    if (afterTimeout) {
        qCDebug(ParameterManagerLog) << QStringLiteral("V:%1").arg(_vehicleId)
                                     << "Refilling index based batch queue due to timeout";
        _batch.clear();
    } else {
        qCDebug(ParameterManagerVerbose2Log) << QStringLiteral("V:%1").arg(_vehicleId)
                                             << "Refilling index based batch queue due to received parameter";
    }

    for (auto component = _missing.begin(); component != _missing.end(); ++component) {
        const int componentId = component.key();
        QMap<int, int> &missing = component.value();
        const QList<int> indices = missing.keys();
        for (const int index : indices) {
            if (_batch.contains(index)) {
                continue;
            }
            if (_batch.count() > kMaxBatchSize) {
                break;
            }
            const int retryCount = ++missing[index];
            if (retryCount > _maxRequests) {
                _abandoned[componentId].append(index);
                qCDebug(ParameterManagerLog) << QStringLiteral("V:%1 C:%2").arg(_vehicleId).arg(componentId)
                                             << "Giving up on (paramIndex:" << index << "retryCount:" << retryCount << ")";
                missing.remove(index);
                continue;
            }
            _batch.append(index);
            _requester(componentId, index);
            qCDebug(ParameterManagerVerbose2Log) << QStringLiteral("V:%1 C:%2").arg(_vehicleId).arg(componentId)
                                                 << "Read re-request for (paramIndex:" << index
                                                 << "retryCount:" << retryCount << ")";
        }
    }
    return !_batch.isEmpty();
}
