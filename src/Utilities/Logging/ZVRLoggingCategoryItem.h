#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

// One logging-category name as the user sees it: a registered category, or a
// subtree node of the category tree (full name ending in ".").
class ZVRLoggingCategoryItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString shortName READ shortName CONSTANT)
    Q_PROPERTY(QString fullName READ fullName CONSTANT)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    ZVRLoggingCategoryItem(const QString &shortName, const QString &fullName, bool enabled, QObject *parent = nullptr);

    QString shortName() const { return _shortName; }
    QString fullName() const { return _fullName; }
    bool enabled() const { return _enabled; }

    // A user change: reaches the registry through enabledChanged.
    void setEnabled(bool enabled);

    // A registry refresh: stores the state without sending it back to the registry.
    void syncEnabled(bool enabled);

signals:
    void enabledChanged();

private:
    void _enabledChanged();

    const QString _shortName;
    const QString _fullName;
    bool _enabled = false;
    bool _syncing = false;
};
