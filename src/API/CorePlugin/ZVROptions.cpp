#include "ZVROptions.h"

#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(ZVROptionsLog, "API.ZVROptions")

ZVROptions::ZVROptions(QObject *parent)
    : QObject(parent)
    , _defaultFlyViewOptions(new ZVRFlyViewOptions(this))
{
    qCDebug(ZVROptionsLog) << this;
}

ZVROptions::~ZVROptions()
{
    qCDebug(ZVROptionsLog) << this;
}

QUrl ZVROptions::preFlightChecklistUrl() const
{
    return QUrl::fromUserInput(QStringLiteral("qrc:/qml/Zelvaro/FlyView/PreFlightCheckList.qml"));
}

#include "moc_ZVROptions.cpp"
