#pragma once

#include <QtCore/QDir>

// A vehicle's parameters. The manager itself arrives with the parameters subsystem;
// the location of its cache is needed earlier, by the application's settings reset.
class ParameterManager
{
public:
    // "ParamCache" inside a folder named after the settings file, next to it.
    static QDir parameterCacheDir();
};
