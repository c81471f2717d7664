#include "NTRIPSettings.h"

NTRIPSettings::NTRIPSettings(QObject *parent)
    : SettingsGroup(QStringLiteral("NTRIP"), QStringLiteral("NTRIP"), parent)
{
}

DECLARE_SETTINGSFACT(NTRIPSettings, ntripServerConnectEnabled)
DECLARE_SETTINGSFACT(NTRIPSettings, ntripServerHostAddress)
DECLARE_SETTINGSFACT(NTRIPSettings, ntripServerPort)
DECLARE_SETTINGSFACT(NTRIPSettings, ntripUsername)
DECLARE_SECRET_SETTINGSFACT(NTRIPSettings, ntripPassword)
DECLARE_SETTINGSFACT(NTRIPSettings, ntripMountpoint)
DECLARE_SETTINGSFACT(NTRIPSettings, ntripWhitelist)
DECLARE_SETTINGSFACT(NTRIPSettings, ntripUseTls)
DECLARE_SETTINGSFACT(NTRIPSettings, ntripAllowSelfSignedCerts)
DECLARE_SETTINGSFACT(NTRIPSettings, ntripGgaPositionSource)
DECLARE_SETTINGSFACT(NTRIPSettings, ntripGgaIntervalSec)
DECLARE_SETTINGSFACT(NTRIPSettings, ntripUdpForwardEnabled)
DECLARE_SETTINGSFACT(NTRIPSettings, ntripUdpTargetAddress)
DECLARE_SETTINGSFACT(NTRIPSettings, ntripUdpTargetPort)
DECLARE_SETTINGSFACT(NTRIPSettings, rtcmUdpInputEnabled)
DECLARE_SETTINGSFACT(NTRIPSettings, rtcmUdpInputPort)
DECLARE_SETTINGSFACT(NTRIPSettings, rtcmUdpValidate)
DECLARE_SETTINGSFACT(NTRIPSettings, rtcmUdpInputSender)
DECLARE_SETTINGSFACT(NTRIPSettings, ntripPinnedCertificates)

#include "moc_NTRIPSettings.cpp"
