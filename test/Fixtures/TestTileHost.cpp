// Linked into every test program that holds the map tiles (test/Fixtures/CMakeLists.txt):
// before any test runs, every map and elevation tile request goes to the address CTest puts
// in ZVR_TILE_HOST_OVERRIDE, so no test fetches tiles from outside the machine. The
// application never reads the variable. The elevation service's address is a setting, empty
// by default: the elevation provider then forms only the path, and this host supplies the
// rest, so terrain tests run without setting it (a test that wants the "no service" answer
// removes the override).
#include "UrlFactory.h"

#include <QtCore/QtGlobal>
#include <QtCore/QUrl>

namespace {

void sendTilesToTheTestHost()
{
    const QString host = qEnvironmentVariable("ZVR_TILE_HOST_OVERRIDE");
    if (!host.isEmpty()) {
        UrlFactory::setDefaultHostOverrideForTest(QUrl(host));
    }
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(sendTilesToTheTestHost)
