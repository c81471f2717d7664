#include "NativeServices.h"

// No App Nap and no native pre-GUI alert exist on Linux; the caller's
// standard-error line is the message the user sees.
namespace NativeServices {

void disableAppNap()
{
}

void showStopAlert(const QString &header, const QString &text)
{
    Q_UNUSED(header)
    Q_UNUSED(text)
}

} // namespace NativeServices
