#pragma once

#include <gst/gst.h>

#include <atomic>

// Process-wide lists of bus handlers, reset callbacks (the renderer's graphics state went
// away) and cache-reset callbacks (cached GPU objects must go, e.g. on device loss).
// Entries are published before their count (release), so readers take no lock.
class GstContextBridgeRegistry
{
public:
    using BusHandler = GstBusSyncReply (*)(GstMessage *);
    using Callback = void (*)();

    static constexpr int kMaxBridges = 1;
    static constexpr int kMaxCacheResets = 1;

    static int registerBridgeHandler(BusHandler handler);
    static int registerResetCallback(Callback callback);
    static int registerCacheReset(Callback callback);

    static int bridgeHandlerCount();
    static BusHandler bridgeHandler(int index);
    static int resetCallbackCount();
    static Callback resetCallback(int index);
    static int cacheResetCount();
    static Callback cacheReset(int index);
};
