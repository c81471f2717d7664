#include "ZVRFlyViewOptions.h"

#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(ZVRFlyViewOptionsLog, "API.ZVRFlyViewOptions")

ZVRFlyViewOptions::ZVRFlyViewOptions(ZVROptions *options, QObject *parent)
    : QObject(parent)
    , _options(options)
{
    qCDebug(ZVRFlyViewOptionsLog) << this;
}

ZVRFlyViewOptions::~ZVRFlyViewOptions()
{
    qCDebug(ZVRFlyViewOptionsLog) << this;
}

#include "moc_ZVRFlyViewOptions.cpp"
