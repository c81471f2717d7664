#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

class MissionCmdParamInfo;

// What the plan editor knows of one mission command: its names, category, what it does
// with a coordinate and how its parameters are shown.
class MissionCommandUIInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString category READ category CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(bool friendlyEdit READ friendlyEdit CONSTANT)
    Q_PROPERTY(QString friendlyName READ friendlyName CONSTANT)
    Q_PROPERTY(QString rawName READ rawName CONSTANT)
    Q_PROPERTY(bool isStandaloneCoordinate READ isStandaloneCoordinate CONSTANT)
    Q_PROPERTY(bool specifiesCoordinate READ specifiesCoordinate CONSTANT)
    Q_PROPERTY(bool specifiesAltitudeOnly READ specifiesAltitudeOnly CONSTANT)
    Q_PROPERTY(bool isLandCommand READ isLandCommand CONSTANT)
    Q_PROPERTY(bool isTakeoffCommand READ isTakeoffCommand CONSTANT)
    Q_PROPERTY(bool isLoiterCommand READ isLoiterCommand CONSTANT)
    Q_PROPERTY(int command READ command CONSTANT)

public:
    explicit MissionCommandUIInfo(QObject *parent = nullptr);

    // Copies another description; param infos are copied as children of this one.
    MissionCommandUIInfo &operator=(const MissionCommandUIInfo &other);

    // Fills this empty description from one command object. requireFullObject is true for
    // the base file, whose objects must be complete. On false the object is half filled.
    bool loadJsonInfo(const QJsonObject &jsonObject, bool requireFullObject, QString &errorString);

    QString category() const;
    QString description() const;
    bool friendlyEdit() const;
    QString friendlyName() const;
    QString rawName() const;
    bool isStandaloneCoordinate() const;
    bool specifiesCoordinate() const;
    bool specifiesAltitudeOnly() const;
    bool isLandCommand() const;
    bool isTakeoffCommand() const;
    bool isLoiterCommand() const;
    int command() const { return _command; }

    // The parameter's description or null; shown is true when it exists and is not removed.
    MissionCmdParamInfo *paramInfoForIndex(int index, bool &shown) const;

    // Applies an override description: its info values win, its removed params are added,
    // and the param infos it describes (its own objects, not copies) are shown again.
    void _overrideInfo(MissionCommandUIInfo *uiInfo);

    QString _prefixedLoadError(const QString &message) const;

    const QList<int> &removedParams() const { return _paramRemoveList; }

private:
    bool _infoAvailable(const QString &key) const { return _infoMap.contains(key); }
    QVariant _infoValue(const QString &key) const { return _infoMap.value(key); }
    void _setInfoValue(const QString &key, const QVariant &value) { _infoMap[key] = value; }

    int _command = 0;
    QVariantMap _infoMap;
    QMap<int, MissionCmdParamInfo *> _paramInfoMap;
    QList<int> _paramRemoveList;
};
