#include "GstContextBridgeRegistry.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QMutex>

ZVR_LOGGING_CATEGORY(GstContextBridgeRegistryLog, "Video.GStreamer.HwBuffers.GstContextBridgeRegistry")

namespace {

template<typename Fn, int Capacity>
struct RegistryList
{
    std::atomic<Fn> entries[Capacity] = {};
    std::atomic<int> count{0};

    int add(Fn fn, QMutex &mutex, const char *fullWarning, int capacity, const char *tail)
    {
        if (!fn) {
            return -1;
        }
        QMutexLocker locker(&mutex);
        const int n = count.load(std::memory_order_relaxed);
        for (int i = 0; i < n; ++i) {
            if (entries[i].load(std::memory_order_relaxed) == fn) {
                return i;
            }
        }
        if (n >= Capacity) {
            qCWarning(GstContextBridgeRegistryLog) << fullWarning << capacity << tail;
            return -1;
        }
        entries[n].store(fn, std::memory_order_relaxed);
        count.store(n + 1, std::memory_order_release);
        return n;
    }

    int size() const { return count.load(std::memory_order_acquire); }
    Fn at(int index) const
    {
        return index >= 0 && index < Capacity ? entries[index].load(std::memory_order_relaxed) : nullptr;
    }
};

struct Registry
{
    QMutex mutex;
    RegistryList<GstContextBridgeRegistry::BusHandler, GstContextBridgeRegistry::kMaxBridges> handlers;
    RegistryList<GstContextBridgeRegistry::Callback, GstContextBridgeRegistry::kMaxBridges> resets;
    RegistryList<GstContextBridgeRegistry::Callback, GstContextBridgeRegistry::kMaxCacheResets> cacheResets;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

} // namespace

int GstContextBridgeRegistry::registerBridgeHandler(BusHandler handler)
{
    Registry &r = registry();
    return r.handlers.add(handler, r.mutex, "bridge handler registry full (kMaxBridges=", kMaxBridges,
                          "); handler will not receive GstBus messages");
}

int GstContextBridgeRegistry::registerResetCallback(Callback callback)
{
    Registry &r = registry();
    return r.resets.add(callback, r.mutex, "reset callback registry full (kMaxBridges=", kMaxBridges,
                        "); callback will not run on QRhi teardown");
}

int GstContextBridgeRegistry::registerCacheReset(Callback callback)
{
    Registry &r = registry();
    return r.cacheResets.add(callback, r.mutex, "cache-reset registry full (kMaxCacheResets=", kMaxCacheResets,
                             "); callback will not run on GPU device-loss");
}

int GstContextBridgeRegistry::bridgeHandlerCount() { return registry().handlers.size(); }
GstContextBridgeRegistry::BusHandler GstContextBridgeRegistry::bridgeHandler(int index) { return registry().handlers.at(index); }
int GstContextBridgeRegistry::resetCallbackCount() { return registry().resets.size(); }
GstContextBridgeRegistry::Callback GstContextBridgeRegistry::resetCallback(int index) { return registry().resets.at(index); }
int GstContextBridgeRegistry::cacheResetCount() { return registry().cacheResets.size(); }
GstContextBridgeRegistry::Callback GstContextBridgeRegistry::cacheReset(int index) { return registry().cacheResets.at(index); }
