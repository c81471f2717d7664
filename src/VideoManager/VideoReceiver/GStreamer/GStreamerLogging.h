#pragma once

#include <gst/gst.h>

#include <atomic>

namespace GStreamer {

// Set by the GLib log handler, from whatever thread GLib logs on, when GLib reports that
// the external plugin loader failed; the back end's initialisation clears and reads it.
extern std::atomic<bool> externalPluginLoaderFailed;

// Routes GLib's print, error-print and default log output into Qt logging, masked.
void installGLibHandlers();
// GStreamer's log function: forwards up to debug level, masked, with GStreamer's source location.
void qtGstLog(GstDebugCategory *category, GstDebugLevel level, const gchar *file, const gchar *function, gint line,
              GObject *object, GstDebugMessage *message, gpointer userData);
// Installs qtGstLog once and applies the saved "gstDebugLevel" unless GST_DEBUG is set.
void configureDebugLogging();
// Clamped to 0..9; nothing before GStreamer is initialised.
void setDebugLevel(int level);
// The installed video decoders with their ranks, highest first.
void logDecoderRanks();

} // namespace GStreamer
