#pragma once

#include "SettingsGroup.h"

// The NTRIP client: caster and login, mount point, RTCM filter, TLS, the GGA position
// sent upstream, forwarding over UDP and a UDP input for RTCM. The password is a secret:
// it lives in the credential store, the settings file only records that one exists.
class NTRIPSettings : public SettingsGroup
{
    Q_OBJECT

public:
    explicit NTRIPSettings(QObject *parent = nullptr);

    DEFINE_SETTINGFACT(ntripServerConnectEnabled)
    DEFINE_SETTINGFACT(ntripServerHostAddress)
    DEFINE_SETTINGFACT(ntripServerPort)
    DEFINE_SETTINGFACT(ntripUsername)
    DEFINE_SETTINGFACT(ntripPassword)
    DEFINE_SETTINGFACT(ntripMountpoint)
    DEFINE_SETTINGFACT(ntripWhitelist)
    DEFINE_SETTINGFACT(ntripUseTls)
    DEFINE_SETTINGFACT(ntripAllowSelfSignedCerts)
    DEFINE_SETTINGFACT(ntripGgaPositionSource)
    DEFINE_SETTINGFACT(ntripGgaIntervalSec)
    DEFINE_SETTINGFACT(ntripUdpForwardEnabled)
    DEFINE_SETTINGFACT(ntripUdpTargetAddress)
    DEFINE_SETTINGFACT(ntripUdpTargetPort)
    DEFINE_SETTINGFACT(rtcmUdpInputEnabled)
    DEFINE_SETTINGFACT(rtcmUdpInputPort)
    DEFINE_SETTINGFACT(rtcmUdpValidate)
    DEFINE_SETTINGFACT(rtcmUdpInputSender)
    DEFINE_SETTINGFACT(ntripPinnedCertificates)
};
