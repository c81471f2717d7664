#include "ZVRLoggingCategoryItem.h"
#include "ZVRLoggingCategoryManager.h"

ZVRLoggingCategoryItem::ZVRLoggingCategoryItem(const QString &shortName, const QString &fullName, bool enabled, QObject *parent)
    : QObject(parent)
    , _shortName(shortName)
    , _fullName(fullName)
    , _enabled(enabled)
{
    (void) connect(this, &ZVRLoggingCategoryItem::enabledChanged, this, &ZVRLoggingCategoryItem::_enabledChanged);
}

void ZVRLoggingCategoryItem::setEnabled(bool enabled)
{
    if (enabled == _enabled) {
        return;
    }
    _enabled = enabled;
    emit enabledChanged();
}

void ZVRLoggingCategoryItem::syncEnabled(bool enabled)
{
    _syncing = true;
    setEnabled(enabled);
    _syncing = false;
}

void ZVRLoggingCategoryItem::_enabledChanged()
{
    if (_syncing) {
        return;
    }
    ZVRLoggingCategoryManager::instance()->setCategoryEnabled(_fullName, _enabled);
}

#include "moc_ZVRLoggingCategoryItem.cpp"
