#include "LogViewerSettings.h"

LogViewerSettings::LogViewerSettings(QObject *parent)
    : SettingsGroup(QStringLiteral("LogViewer"), QStringLiteral("LogViewer"), parent)
{
}

DECLARE_SETTINGSFACT(LogViewerSettings, xAxisShowLocalTime)

#include "moc_LogViewerSettings.cpp"
