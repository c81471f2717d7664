#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>

class MissionCommandUIInfo;

// The command descriptions of one MavCmdInfo file.
class MissionCommandList : public QObject
{
    Q_OBJECT

public:
    // Reads the file at once; a base file's objects must be complete. A file with any
    // fault keeps empty command ids and so contributes nothing.
    MissionCommandList(const QString &jsonFilename, bool baseCommandList, QObject *parent = nullptr);

    MissionCommandUIInfo *uiInfoForCommand(int command) const;
    QList<int> commandIdList() const { return _commandIdList; }

private:
    void _loadMavCmdInfoJson(const QString &jsonFilename, bool baseCommandList);

    QMap<int, MissionCommandUIInfo *> _infoMap;
    QList<int> _commandIdList;
};
