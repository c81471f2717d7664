// Ends the process the way the program ends with a video playing: threads of a library keep
// logging while the main thread returns from main and the static objects go.
#include "LogManager.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>

#include <atomic>
#include <thread>

namespace {

// Outlives main: the threads count on after it returned.
std::atomic<int> s_logged{0};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    LogManager::installHandler(false);
    for (int i = 0; i < 4; ++i) {
        std::thread([i] {
            for (int n = 0;; ++n) {
                // Alternate places, so the limiter's table is both read and grown.
                if (n % 2) {
                    qWarning("worker %d line a %d", i, n);
                } else {
                    qWarning("worker %d line b %d", i, n);
                }
                s_logged.fetch_add(1, std::memory_order_relaxed);
            }
        }).detach();
    }
    while (s_logged.load(std::memory_order_relaxed) < 2000) {
        std::this_thread::yield();
    }
    return 0;
}
