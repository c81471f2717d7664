#include "SigningQmlRegistration.h"

#include "ClipboardWiper.h"
#include "MAVLinkSigningKey.h"
#include "MAVLinkSigningKeys.h"
#include "SigningStatus.h"

#include <QtQml/qqml.h>

namespace Signing {

void registerQmlTypes()
{
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;

    qRegisterMetaType<MAVLinkSigningKeys *>("MAVLinkSigningKeys*");
    qRegisterMetaType<MAVLinkSigningKey *>("MAVLinkSigningKey*");
    qRegisterMetaType<ClipboardWiper *>("ClipboardWiper*");
    qRegisterMetaType<SigningStatus>("SigningStatus");
    qmlRegisterTypesAndRevisions<MAVLinkSigningKeys, MAVLinkSigningKey, ClipboardWiper, SigningStatus>("ZVR", 1);
    qmlRegisterModule("ZVR", 1, 0);
}

} // namespace Signing
