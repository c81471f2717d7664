#include "AutopilotInfo.h"

void AutopilotInfo::setUid(uint64_t uid)
{
    _uid = uid;
    emit uidChanged();
}

void AutopilotInfo::setFirmwareVersion(int majorVersion, int minorVersion, int patchVersion, int versionType)
{
    _firmwareMajorVersion = majorVersion;
    _firmwareMinorVersion = minorVersion;
    _firmwarePatchVersion = patchVersion;
    _firmwareVersionType = versionType;
    emit firmwareVersionChanged();
}

void AutopilotInfo::setFirmwareCustomVersion(int majorVersion, int minorVersion, int patchVersion)
{
    _firmwareCustomMajorVersion = majorVersion;
    _firmwareCustomMinorVersion = minorVersion;
    _firmwareCustomPatchVersion = patchVersion;
    emit firmwareCustomVersionChanged();
}

void AutopilotInfo::setGitHash(const QString &gitHash)
{
    _gitHash = gitHash;
    emit gitHashChanged(_gitHash);
}

void AutopilotInfo::setMiddlewareSwVersion(uint32_t version)
{
    _middlewareSwVersion = version;
    emit middlewareSwVersionChanged();
}

void AutopilotInfo::setMiddlewareCustomVersion(const QString &version)
{
    _middlewareCustomVersion = version;
    emit middlewareCustomVersionChanged();
}

void AutopilotInfo::setInitialPlanRequestComplete()
{
    _initialPlanRequestComplete = true;
    emit initialPlanRequestCompleteChanged(true);
}

#include "moc_AutopilotInfo.cpp"
