#pragma once

#include <QtCore/QObject>

// Owner of all captured log output.
class LogManager : public QObject
{
    Q_OBJECT

public:
    static LogManager *instance();

    // Creates the instance and makes it the process's message handler;
    // logOutput also echoes every message to standard error.
    static void installHandler(bool logOutput);

    // Applies the level chosen through the environment (ZVR_LOG_LEVEL).
    static void applyEnvironmentLogLevel();

    ~LogManager() override;

private:
    explicit LogManager(QObject *parent = nullptr);
};
