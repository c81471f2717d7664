#include "ZVRLoggingCategory.h"
#include "ZVRLoggingCategoryManager.h"

ZVRLoggingCategory::ZVRLoggingCategory(const QString &name)
{
    ZVRLoggingCategoryManager::registerOrQueue(name);
}
