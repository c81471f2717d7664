#include "LogManager.h"

namespace {
LogManager *s_instance = nullptr;
}

LogManager::LogManager(QObject *parent)
    : QObject(parent)
{
    s_instance = this;
}

LogManager::~LogManager()
{
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

LogManager *LogManager::instance()
{
    return s_instance;
}

void LogManager::installHandler(bool logOutput)
{
    Q_UNUSED(logOutput)
    if (!s_instance) {
        new LogManager();
    }
}

void LogManager::applyEnvironmentLogLevel()
{
}
