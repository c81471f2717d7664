// Linked into every test program that holds the map tiles (test/Fixtures/CMakeLists.txt):
// before any test runs, every map and elevation tile request goes to the address CTest puts
// in ZVR_TILE_HOST_OVERRIDE, so no test fetches tiles from outside the machine. The
// application never reads the variable.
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
