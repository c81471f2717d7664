#pragma once

#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

#include "LinkConfiguration.h"
#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(LogReplayLinkLog)

// The telemetry log file a replay link plays.
class LogReplayConfiguration : public LinkConfiguration
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString filename READ filename WRITE setFilename NOTIFY filenameChanged)

public:
    explicit LogReplayConfiguration(const QString &name, QObject *parent = nullptr);
    explicit LogReplayConfiguration(const LogReplayConfiguration *copy, QObject *parent = nullptr);
    ~LogReplayConfiguration() override;

    QString filename() const { return _filename; }
    void setFilename(const QString &filename);

    void copyFrom(const LinkConfiguration *source) override;
    LinkType type() const override { return TypeLogReplay; }
    void loadSettings(QSettings &settings, const QString &root) override;
    void saveSettings(QSettings &settings, const QString &root) const override;
    QString settingsURL() override { return QStringLiteral("LogReplaySettings.qml"); }
    QString settingsTitle() const override;

signals:
    void filenameChanged();

private:
    QString _filename;
};
