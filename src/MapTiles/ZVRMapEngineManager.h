#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include "ZVRMapTask.h"

// Offline map tile sets: creation, import and export.
class ZVRMapEngineManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)

public:
    static ZVRMapEngineManager *instance();

    QString errorMessage() const { return _errorMessage; }

public slots:
    // A tile-cache task failed: the text the user sees, also logged.
    void taskError(ZVRMapTask::TaskType type, const QString &error);

signals:
    void errorMessageChanged();
    // The number of selected tile sets changed.
    void selectedCountChanged();

private:
    explicit ZVRMapEngineManager(QObject *parent = nullptr);

    QString _errorMessage;
};
