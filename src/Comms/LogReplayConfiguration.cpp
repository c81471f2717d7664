#include "LogReplayConfiguration.h"

#include <QtCore/QSettings>

LogReplayConfiguration::LogReplayConfiguration(const QString &name, QObject *parent)
    : LinkConfiguration(name, parent)
{
    qCDebug(LogReplayLinkLog) << this;
}

LogReplayConfiguration::LogReplayConfiguration(const LogReplayConfiguration *copy, QObject *parent)
    : LinkConfiguration(copy, parent)
    , _filename(copy->filename())
{
    qCDebug(LogReplayLinkLog) << this;
}

LogReplayConfiguration::~LogReplayConfiguration()
{
    qCDebug(LogReplayLinkLog) << this;
}

void LogReplayConfiguration::setFilename(const QString &filename)
{
    if (filename != _filename) {
        _filename = filename;
        emit filenameChanged();
    }
}

void LogReplayConfiguration::copyFrom(const LinkConfiguration *source)
{
    LinkConfiguration::copyFrom(source);
    const auto *replaySource = qobject_cast<const LogReplayConfiguration *>(source);
    if (!replaySource) {
        qCWarning(LogReplayLinkLog) << "copyFrom: source is not a log replay configuration";
        return;
    }
    setFilename(replaySource->filename());
}

void LogReplayConfiguration::loadSettings(QSettings &settings, const QString &root)
{
    settings.beginGroup(root);
    setFilename(settings.value(QStringLiteral("logFilename"), QString()).toString());
    settings.endGroup();
}

void LogReplayConfiguration::saveSettings(QSettings &settings, const QString &root) const
{
    settings.beginGroup(root);
    settings.setValue(QStringLiteral("logFilename"), _filename);
    settings.endGroup();
}

QString LogReplayConfiguration::settingsTitle() const
{
    return tr("Log Replay Link Settings");
}

#include "moc_LogReplayConfiguration.cpp"
