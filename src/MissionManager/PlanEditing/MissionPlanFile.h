#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QString>

class MissionController;
class QmlObjectListModel;
class QIODevice;

// The mission's part of a plan file and the waypoint text files: writes the controller's
// items, and reads a file into a new item list that the controller takes on success. Reading
// sets the file's altitude frame and vehicle types on the controller and its offline vehicle,
// before the items are made, since the items follow them. Its messages keep the controller's
// translation context.
class MissionPlanFile
{
public:
    explicit MissionPlanFile(MissionController *controller);

    void save(QJsonObject &json) const;
    bool loadJson(const QJsonObject &json, QmlObjectListModel *visualItems, QString &errorString);
    // A "<tag> WPL 110" or "ZVR WPL 120" text file, read in bounded memory.
    bool loadText(QIODevice &device, QmlObjectListModel *visualItems, QString &errorString);

private:
    void _takeFileVehicleTypes(int firmwareType, int vehicleType);

    MissionController *_controller = nullptr;
};
