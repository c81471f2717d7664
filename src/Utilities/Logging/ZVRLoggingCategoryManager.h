#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

// Registry of every declared logging-category name.
class ZVRLoggingCategoryManager : public QObject
{
    Q_OBJECT

public:
    explicit ZVRLoggingCategoryManager(QObject *parent = nullptr);
    ~ZVRLoggingCategoryManager() override;

    static ZVRLoggingCategoryManager *instance();

    void registerCategory(const QString &fullName);
    QStringList registeredCategories() const { return _registered; }

    // Called by ZVRLoggingCategory during static initialisation: registers at once
    // when the registry exists, otherwise keeps the name until it does.
    static void registerOrQueue(const QString &fullName);

private:
    QStringList _registered;
};
