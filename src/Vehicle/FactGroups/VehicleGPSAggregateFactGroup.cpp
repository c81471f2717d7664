#include "VehicleGPSAggregateFactGroup.h"

#include "VehicleGPSFactGroup.h"

#include <algorithm>

namespace {
constexpr int kAbsent = -1;
constexpr int kNotAvailable = 255;

// A receiver's reported state, or kAbsent for no receiver, no value or the 255 marker.
int reported(VehicleGPSFactGroup *gps, Fact *(VehicleGPSFactGroup::*fact)())
{
    if (!gps) {
        return kAbsent;
    }
    const QVariant value = (gps->*fact)()->rawValue();
    bool ok = false;
    const int state = value.toInt(&ok);
    if (!value.isValid() || !ok || state == kNotAvailable) {
        return kAbsent;
    }
    return state;
}

// Authentication states from least to most alarming: Unknown, Disabled, Initializing, Ok, Error.
int authenticationRank(int state)
{
    static constexpr int kRank[] = {0, 2, 4, 3, 1};
    return (state >= 0 && state <= 4) ? kRank[state] : -1;
}

int orNotAvailable(int state)
{
    return state == kAbsent ? kNotAvailable : state;
}
} // namespace

VehicleGPSAggregateFactGroup::VehicleGPSAggregateFactGroup(QObject *parent)
    : FactGroup(1000, QStringLiteral(":/json/Vehicle/GPSFact.json"), parent)
    , _spoofingStateFact(0, QStringLiteral("spoofingState"), FactMetaData::valueTypeUint8)
    , _jammingStateFact(0, QStringLiteral("jammingState"), FactMetaData::valueTypeUint8)
    , _authenticationStateFact(0, QStringLiteral("authenticationState"), FactMetaData::valueTypeUint8)
    , _isStaleFact(0, QStringLiteral("isStale"), FactMetaData::valueTypeBool)
{
    _addFact(&_spoofingStateFact, _spoofingStateFact.name());
    _addFact(&_jammingStateFact, _jammingStateFact.name());
    _addFact(&_authenticationStateFact, _authenticationStateFact.name());
    _addFact(&_isStaleFact, _isStaleFact.name());

    _spoofingStateFact.setRawValue(kNotAvailable);
    _jammingStateFact.setRawValue(kNotAvailable);
    _authenticationStateFact.setRawValue(kNotAvailable);
    _isStaleFact.setRawValue(true);

    _staleTimer.setSingleShot(true);
    _staleTimer.setInterval(kStaleTimeoutMsecs);
    connect(&_staleTimer, &QTimer::timeout, this, &VehicleGPSAggregateFactGroup::_onStaleTimeout);
}

int VehicleGPSAggregateFactGroup::worstSpoofingOrJamming(int first, int second)
{
    return orNotAvailable(std::max(first, second));
}

int VehicleGPSAggregateFactGroup::worstAuthentication(int first, int second)
{
    const int chosen = authenticationRank(first) < authenticationRank(second) ? second : first;
    return orNotAvailable(chosen);
}

void VehicleGPSAggregateFactGroup::bindToGps(VehicleGPSFactGroup *gps1, VehicleGPSFactGroup *gps2)
{
    for (const QMetaObject::Connection &connection : std::as_const(_gpsConnections)) {
        disconnect(connection);
    }
    _gpsConnections.clear();

    _gps1 = gps1;
    _gps2 = gps2;
    for (VehicleGPSFactGroup *gps : {gps1, gps2}) {
        if (gps) {
            _gpsConnections.append(connect(gps, &VehicleGPSFactGroup::gnssIntegrityReceived, this,
                                           &VehicleGPSAggregateFactGroup::_onIntegrityUpdated));
        }
    }
    updateFromGps(_gps1, _gps2);
}

void VehicleGPSAggregateFactGroup::updateFromGps(VehicleGPSFactGroup *gps1, VehicleGPSFactGroup *gps2)
{
    _spoofingStateFact.setRawValue(worstSpoofingOrJamming(reported(gps1, &VehicleGPSFactGroup::spoofingState),
                                                          reported(gps2, &VehicleGPSFactGroup::spoofingState)));
    _jammingStateFact.setRawValue(worstSpoofingOrJamming(reported(gps1, &VehicleGPSFactGroup::jammingState),
                                                         reported(gps2, &VehicleGPSFactGroup::jammingState)));
    _authenticationStateFact.setRawValue(worstAuthentication(reported(gps1, &VehicleGPSFactGroup::authenticationState),
                                                             reported(gps2, &VehicleGPSFactGroup::authenticationState)));
}

void VehicleGPSAggregateFactGroup::_updateAggregates()
{
    updateFromGps(_gps1, _gps2);
}

void VehicleGPSAggregateFactGroup::_onIntegrityUpdated()
{
    _isStaleFact.setRawValue(false);
    _staleTimer.start();
    updateFromGps(_gps1, _gps2);
}

void VehicleGPSAggregateFactGroup::_onStaleTimeout()
{
    _spoofingStateFact.setRawValue(kNotAvailable);
    _jammingStateFact.setRawValue(kNotAvailable);
    _authenticationStateFact.setRawValue(kNotAvailable);
    _isStaleFact.setRawValue(true);
}

#include "moc_VehicleGPSAggregateFactGroup.cpp"
