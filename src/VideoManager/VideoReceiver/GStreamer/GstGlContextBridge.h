#pragma once

#include "GstContextBridge.h"

// The GL display and context bridge. It never hands GStreamer Qt's GL context: frames in a
// decoder's own context cannot be sampled by Qt's, so it only reports what it finds and
// retries a bounded number of times while Qt's GL is not up.
class GstGlContextBridge
{
public:
    static constexpr int kMaxAttempts = 16;

    static const GstContextBridge::BridgeVTable &table();
    static GstBusSyncReply handleSyncMessage(GstMessage *message);
    // Registers the bus handler and reset callback; the plugin's init calls it once.
    static void registerAtStartUp();
    static void reset();
    // Clears an exhausted retry latch; a bridge that settled as inactive stays so.
    static void rearm();
};
