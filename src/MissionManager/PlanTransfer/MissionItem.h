#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QTextStream>
#include <QtCore/QVariant>
#include <QtPositioning/QGeoCoordinate>

#include <mavlink.h>

#include "Fact.h"

// One MAVLink mission item. The command, frame, parameters and autocontinue flag are
// Facts so the item editors can bind to them directly.
class MissionItem : public QObject
{
    Q_OBJECT

public:
    explicit MissionItem(QObject *parent = nullptr);
    MissionItem(int sequenceNumber, MAV_CMD command, MAV_FRAME frame, double param1, double param2, double param3,
                double param4, double param5, double param6, double param7, bool autoContinue, bool isCurrentItem,
                QObject *parent = nullptr);
    MissionItem(const MissionItem &other, QObject *parent = nullptr);
    ~MissionItem() override;

    MAV_CMD command() const { return static_cast<MAV_CMD>(_commandFact.rawValue().toInt()); }
    MAV_FRAME frame() const { return static_cast<MAV_FRAME>(_frameFact.rawValue().toInt()); }
    double param1() const { return _param1Fact.rawValue().toDouble(); }
    double param2() const { return _param2Fact.rawValue().toDouble(); }
    double param3() const { return _param3Fact.rawValue().toDouble(); }
    double param4() const { return _param4Fact.rawValue().toDouble(); }
    double param5() const { return _param5Fact.rawValue().toDouble(); }
    double param6() const { return _param6Fact.rawValue().toDouble(); }
    double param7() const { return _param7Fact.rawValue().toDouble(); }
    bool autoContinue() const { return _autoContinueFact.rawValue().toBool(); }
    int sequenceNumber() const { return _sequenceNumber; }
    int doJumpId() const { return _doJumpId; }
    bool isCurrentItem() const { return _isCurrentItem; }

    Fact *autoContinueFact() { return &_autoContinueFact; }
    Fact *commandFact() { return &_commandFact; }
    Fact *frameFact() { return &_frameFact; }
    Fact *param1Fact() { return &_param1Fact; }
    Fact *param2Fact() { return &_param2Fact; }
    Fact *param3Fact() { return &_param3Fact; }
    Fact *param4Fact() { return &_param4Fact; }
    Fact *param5Fact() { return &_param5Fact; }
    Fact *param6Fact() { return &_param6Fact; }
    Fact *param7Fact() { return &_param7Fact; }

    void setCommand(MAV_CMD command);
    void setFrame(MAV_FRAME frame);
    void setAutoContinue(bool autoContinue);
    void setParam1(double param);
    void setParam2(double param);
    void setParam3(double param);
    void setParam4(double param);
    void setParam5(double param);
    void setParam6(double param);
    void setParam7(double param);
    void setSequenceNumber(int sequenceNumber);
    void setIsCurrentItem(bool isCurrentItem);

    QGeoCoordinate coordinate() const;
    double specifiedFlightSpeed() const;
    double specifiedGimbalYaw() const;
    double specifiedGimbalPitch() const;

    void save(QJsonObject &json) const;
    bool load(const QJsonObject &json, int sequenceNumber, QString &errorString);
    // One tab-separated line of the waypoint text format.
    bool load(QTextStream &loadStream);

signals:
    void isCurrentItemChanged(bool isCurrentItem);
    void sequenceNumberChanged(int sequenceNumber);
    void specifiedFlightSpeedChanged(double flightSpeed);
    void specifiedGimbalYawChanged(double gimbalYaw);
    void specifiedGimbalPitchChanged(double gimbalPitch);

protected:
    void connectNotify(const QMetaMethod &signal) override;

private slots:
    void _param1Changed(QVariant value);
    void _param2Changed(QVariant value);
    void _param3Changed(QVariant value);

private:
    void _connectParams();
    static void _setDouble(Fact &fact, double value);

    int _sequenceNumber = 0;
    int _doJumpId = -1;
    bool _isCurrentItem = false;
    bool _paramsConnected = false;

    Fact _autoContinueFact;
    Fact _commandFact;
    Fact _frameFact;
    Fact _param1Fact;
    Fact _param2Fact;
    Fact _param3Fact;
    Fact _param4Fact;
    Fact _param5Fact;
    Fact _param6Fact;
    Fact _param7Fact;
};
