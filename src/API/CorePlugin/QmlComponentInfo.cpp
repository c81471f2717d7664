#include "QmlComponentInfo.h"

#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(QmlComponentInfoLog, "API.QmlComponentInfo")

QmlComponentInfo::QmlComponentInfo(const QString &title, const QUrl &url, const QUrl &icon, QObject *parent,
                                   bool requiresVehicle)
    : QObject(parent)
    , _title(title)
    , _url(url)
    , _icon(icon)
    , _requiresVehicle(requiresVehicle)
{
    qCDebug(QmlComponentInfoLog) << this;
}

QmlComponentInfo::~QmlComponentInfo()
{
    qCDebug(QmlComponentInfoLog) << this;
}

#include "moc_QmlComponentInfo.cpp"
