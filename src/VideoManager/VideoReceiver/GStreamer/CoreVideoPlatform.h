#pragma once

#include <QtCore/QSize>

// The CoreVideo, IOSurface and Metal functions the IOSurface path needs, behind one small
// layer. Only macOS has them; elsewhere every call answers "unavailable" and the path fails
// honestly into the CPU frame pool.
namespace CoreVideoPlatform {

using PixelBuffer = void *;   // CVPixelBufferRef
using Surface = void *;       // IOSurfaceRef
using TextureCache = void *;  // CVMetalTextureCacheRef
using CvTexture = void *;     // CVMetalTextureRef
using MetalObject = void *;   // id<MTLDevice>, id<MTLTexture>

constexpr int kUnavailable = -1;

bool available();
void retain(void *object);
void release(void *object);
Surface surfaceOf(PixelBuffer pixelBuffer);
int planeCount(Surface surface);
QSize planeSize(Surface surface, int plane);
int createTextureCache(MetalObject device, TextureCache *cache);
void flushTextureCache(TextureCache cache);
int createTexture(TextureCache cache, PixelBuffer pixelBuffer, int metalPixelFormat, QSize size, int plane,
                  CvTexture *texture);
MetalObject metalTextureOf(CvTexture texture);

} // namespace CoreVideoPlatform
