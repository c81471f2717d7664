#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <mavlink.h>

#include <cstdint>

// What the initial connect learns of the autopilot (AUTOPILOT_VERSION): its unique id, firmware and middleware versions and git hash; and whether the first plan
// load is done. The vehicle shows it; the connect sequence, and a firmware plugin setting
// the offline vehicle's version, write it through these setters, each with its signal.
class AutopilotInfo : public QObject
{
    Q_OBJECT

public:
    uint64_t uid() const { return _uid; }
    int firmwareMajorVersion() const { return _firmwareMajorVersion; }
    int firmwareMinorVersion() const { return _firmwareMinorVersion; }
    int firmwarePatchVersion() const { return _firmwarePatchVersion; }
    int firmwareVersionType() const { return _firmwareVersionType; }
    int firmwareCustomMajorVersion() const { return _firmwareCustomMajorVersion; }
    int firmwareCustomMinorVersion() const { return _firmwareCustomMinorVersion; }
    int firmwareCustomPatchVersion() const { return _firmwareCustomPatchVersion; }
    QString gitHash() const { return _gitHash; }
    uint32_t middlewareSwVersion() const { return _middlewareSwVersion; }
    QString middlewareCustomVersion() const { return _middlewareCustomVersion; }
    bool initialPlanRequestComplete() const { return _initialPlanRequestComplete; }

    void setUid(uint64_t uid);
    void setFirmwareVersion(int majorVersion, int minorVersion, int patchVersion, int versionType);
    void setFirmwareCustomVersion(int majorVersion, int minorVersion, int patchVersion);
    void setGitHash(const QString &gitHash);
    void setMiddlewareSwVersion(uint32_t version);
    void setMiddlewareCustomVersion(const QString &version);
    // Signals every time: each of the connect sequence's ends of the plan load reports it.
    void setInitialPlanRequestComplete();

signals:
    void uidChanged();
    void firmwareVersionChanged();
    void firmwareCustomVersionChanged();
    void gitHashChanged(QString hash);
    void middlewareSwVersionChanged();
    void middlewareCustomVersionChanged();
    void initialPlanRequestCompleteChanged(bool initialPlanRequestComplete);

private:
    uint64_t _uid = 0;
    int _firmwareMajorVersion = -1;
    int _firmwareMinorVersion = -1;
    int _firmwarePatchVersion = -1;
    int _firmwareVersionType = FIRMWARE_VERSION_TYPE_OFFICIAL;
    int _firmwareCustomMajorVersion = -1;
    int _firmwareCustomMinorVersion = -1;
    int _firmwareCustomPatchVersion = -1;
    QString _gitHash;
    uint32_t _middlewareSwVersion = 0;
    QString _middlewareCustomVersion;
    bool _initialPlanRequestComplete = false;
};
