#pragma once

#include "HwVideoBufferPath.h"

#include <QtCore/QString>

#include <gst/gst.h>

// The pipeline side's narrow entry to the hardware-buffer code: bus messages to the context
// bridges, device loss, the sink's zero-copy context and the path summaries.
namespace HwBuffers {

struct PathStats
{
    QString text;
    quint64 hwFrames = 0;
};

// Runs the reset and cache-reset callbacks when an error message reports device loss.
void dispatchBusMessage(GstMessage *message);
// The pipeline bus's synchronous handler: offers the message to every registered bridge.
GstBusSyncReply onBusSyncMessage(GstBus *bus, GstMessage *message, gpointer userData);
HwVideoBufferContext makeAdapterContext(bool gpuZeroCopy);
// " GL:frames/failures IOSurface:frames/failures"; reset takes the counters.
PathStats formatPathStats(bool reset);
// The secondary counters, taken.
QString takeExtraPathStats();
// Runs every reset callback, then every cache-reset callback, in registration order.
void runResetCallbacks();

} // namespace HwBuffers
