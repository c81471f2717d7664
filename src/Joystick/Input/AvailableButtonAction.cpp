#include "AvailableButtonAction.h"

#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(JoystickVerboseLog)

AvailableButtonAction::AvailableButtonAction(const QString &name, Function pressed, Function released, Function repeat,
                                             QObject *parent)
    : QObject(parent)
    , _name(name)
    , _pressedFunction(std::move(pressed))
    , _releasedFunction(std::move(released))
    , _repeatFunction(std::move(repeat))
{
    qCDebug(JoystickVerboseLog) << Q_FUNC_INFO << this;
}

#include "moc_AvailableButtonAction.cpp"
