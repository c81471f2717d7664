#pragma once

#include <QtCore/QObject>

// The catalogue of mission commands per firmware and vehicle type.
class MissionCommandTree : public QObject
{
    Q_OBJECT

public:
    static MissionCommandTree *instance();

private:
    explicit MissionCommandTree(QObject *parent = nullptr);
};
