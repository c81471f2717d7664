#pragma once

#include <QtCore/QObject>

// Offline map tile sets: creation, import and export.
class ZVRMapEngineManager : public QObject
{
    Q_OBJECT

public:
    static ZVRMapEngineManager *instance();

private:
    explicit ZVRMapEngineManager(QObject *parent = nullptr);
};
