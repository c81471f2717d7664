// The parameter editor over 5 000 parameters of three components: building the category
// and group lists, and one two-term search. Budgets: 100 ms and 30 ms.
#include "MultiVehicleManager.h"
#include "ParameterEditorController.h"
#include "ParameterManager.h"
#include "QmlObjectListModel.h"
#include "SettingsManager.h"
#include "Vehicle.h"
#include "VehicleBenchSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include <algorithm>

#include <mavlink.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int kParams = 5000;
constexpr int kComponents[] = {1, 100, 154};
constexpr int kRepeats = 10;

// Groups of shared prefixes, as a vehicle's names have.
QByteArray paramName(int i)
{
    return QStringLiteral("G%1_PARAM_%2").arg(i / 50, 2, 10, QLatin1Char('0')).arg(i % 50, 3, 10, QLatin1Char('0')).toLatin1();
}

void feedParameters(Vehicle *vehicle)
{
    const int perComponent = kParams / 3 + 1;
    for (int i = 0; i < kParams; ++i) {
        feedParamValue(vehicle, kComponents[i / perComponent], paramName(i), static_cast<float>(i),
                       MAV_PARAM_TYPE_REAL32, perComponent, i % perComponent);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    Vehicle *vehicle = benchOfflineVehicle();
    if (!vehicle) {
        std::printf("no vehicle\n");
        return 1;
    }
    feedParameters(vehicle);

    qint64 buildBest = -1;
    qint64 searchBest = -1;
    int categories = 0;
    int found = 0;
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        QElapsedTimer timer;
        timer.start();
        auto controller = std::make_unique<ParameterEditorController>();
        const qint64 build = timer.nsecsElapsed();
        categories = controller->categories()->count();

        // The scan runs between the result table's two reset signals.
        ParameterTableModel *results = controller->searchResults();
        QElapsedTimer searchTimer;
        qint64 search = -1;
        QObject::connect(results, &QAbstractItemModel::modelAboutToBeReset, [&searchTimer] { searchTimer.start(); });
        QObject::connect(results, &QAbstractItemModel::modelReset, [&searchTimer, &search] {
            search = searchTimer.nsecsElapsed();
        });
        controller->setSearchText(QStringLiteral("g1 param_0"));
        while (search < 0) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        found = results->rowCount();
        buildBest = buildBest < 0 ? build : std::min(buildBest, build);
        searchBest = searchBest < 0 ? search : std::min(searchBest, search);
        controller.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::printf("parameter editor: %d parameters in %d categories: build lists %.1f ms (budget 100 ms), "
                "two-term search %.1f ms (budget 30 ms), %d found\n",
                kParams, categories, buildBest / 1e6, searchBest / 1e6, found);
    return 0;
}
