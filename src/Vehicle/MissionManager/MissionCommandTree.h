#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

// The catalogue of mission commands per firmware and vehicle type.
class MissionCommandTree : public QObject
{
    Q_OBJECT

public:
    static MissionCommandTree *instance();

    // Names of a MAV_CMD for logs and user messages; "MAV_CMD(%1)" for an unknown command.
    QString rawName(int command) const;
    QString friendlyName(int command) const;

private:
    explicit MissionCommandTree(QObject *parent = nullptr);
};
