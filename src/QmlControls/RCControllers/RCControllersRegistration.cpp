#include "RCControllersRegistration.h"

#include "RCChannelMonitorController.h"
#include "RCToParamDialogController.h"
#include "ServoOutputMonitorController.h"

#include <QtQml/qqml.h>

namespace RCControllers {

void registerQmlTypes()
{
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    qmlRegisterTypesAndRevisions<RCChannelMonitorController, ServoOutputMonitorController, RCToParamDialogController>("ZVR", 1);
}

} // namespace RCControllers
