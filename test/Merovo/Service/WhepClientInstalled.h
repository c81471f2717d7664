#pragma once

#include <gst/gst.h>

// Whether this machine's GStreamer has a WHEP client, asked independently of the code
// under test: Debian's has none, so WebRTC video cannot play there.
inline bool whepClientInstalled()
{
    if (!gst_is_initialized() && !gst_init_check(nullptr, nullptr, nullptr)) {
        return false;
    }
    GstElementFactory *factory = gst_element_factory_find("whepclientsrc");
    if (factory) {
        gst_object_unref(factory);
    }
    return factory != nullptr;
}
