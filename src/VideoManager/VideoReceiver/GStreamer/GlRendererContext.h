#pragma once

#include <gst/gl/gl.h>

// The scene graph's OpenGL context as GStreamer sees it. While it is known, sink bins upload
// decoded frames into a GL context that shares with it, and the renderer draws them from
// their own textures; without it (another renderer, or a context GStreamer cannot share with)
// video takes the CPU path.
namespace GlRendererContext {

// On the render thread, with the scene graph's context current. True when the scene graph
// renders with OpenGL and GStreamer could make a context that shares with its context; the
// outcome is logged once per change.
bool capture(bool openGlRenderer);
// Forgets the context: frames already in GL memory are downloaded, new sinks take the CPU path.
void release();
bool shared();
// New references, or null while nothing is shared.
GstGLDisplay *display();
GstGLContext *context();

} // namespace GlRendererContext
