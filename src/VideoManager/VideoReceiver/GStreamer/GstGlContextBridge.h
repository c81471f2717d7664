#pragma once

#include "GstContextBridge.h"

// The GL display and context bridge. While the renderer's GL context is shared
// (GlRendererContext), it hands GStreamer's GL elements that display and, as their application
// context, the renderer's context, so that their textures can be sampled by the renderer.
// Otherwise it only reports what it finds and retries a bounded number of times while Qt's GL
// is not up.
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
