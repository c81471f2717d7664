#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include <limits>

// How one of a mission command's seven parameters is labelled, limited and defaulted.
class MissionCmdParamInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int decimalPlaces READ decimalPlaces CONSTANT)
    Q_PROPERTY(double defaultValue READ defaultValue CONSTANT)
    Q_PROPERTY(QStringList enumStrings READ enumStrings CONSTANT)
    Q_PROPERTY(QVariantList enumValues READ enumValues CONSTANT)
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(int param READ param CONSTANT)
    Q_PROPERTY(QString units READ units CONSTANT)
    Q_PROPERTY(bool nanUnchanged READ nanUnchanged CONSTANT)
    Q_PROPERTY(double min READ min CONSTANT)
    Q_PROPERTY(double max READ max CONSTANT)
    Q_PROPERTY(double userMin READ userMin CONSTANT)
    Q_PROPERTY(double userMax READ userMax CONSTANT)
    Q_PROPERTY(bool advanced READ advanced CONSTANT)

public:
    explicit MissionCmdParamInfo(QObject *parent = nullptr);

    MissionCmdParamInfo &operator=(const MissionCmdParamInfo &other);

    // Fills this from one "paramN" object of a command description. On failure
    // errorString holds the reason; prefixError is false for the one text that is
    // shown without the command's raw name in front.
    bool loadJson(const QJsonObject &json, int param, QString &errorString, bool &prefixError);

    int decimalPlaces() const { return _decimalPlaces; }
    double defaultValue() const { return _defaultValue; }
    QStringList enumStrings() const { return _enumStrings; }
    QVariantList enumValues() const { return _enumValues; }
    QString label() const { return _label; }
    int param() const { return _param; }
    QString units() const { return _units; }
    bool nanUnchanged() const { return _nanUnchanged; }
    double min() const { return _min; }
    double max() const { return _max; }
    double userMin() const { return _userMin; }
    double userMax() const { return _userMax; }
    bool advanced() const { return _advanced; }

private:
    int _decimalPlaces = -1;
    double _defaultValue = 0.0;
    QStringList _enumStrings;
    QVariantList _enumValues;
    QString _label;
    int _param = 0;
    QString _units;
    bool _nanUnchanged = false;
    double _min = std::numeric_limits<double>::lowest();
    double _max = std::numeric_limits<double>::max();
    double _userMin = std::numeric_limits<double>::quiet_NaN();
    double _userMax = std::numeric_limits<double>::quiet_NaN();
    bool _advanced = false;
};
