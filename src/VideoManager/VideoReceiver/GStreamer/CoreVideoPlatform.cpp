#include "CoreVideoPlatform.h"

// No CoreVideo on this platform: nothing is created, so nothing needs releasing.
bool CoreVideoPlatform::available() { return false; }
void CoreVideoPlatform::retain(void *) {}
void CoreVideoPlatform::release(void *) {}
CoreVideoPlatform::Surface CoreVideoPlatform::surfaceOf(PixelBuffer) { return nullptr; }
int CoreVideoPlatform::planeCount(Surface) { return 0; }
QSize CoreVideoPlatform::planeSize(Surface, int) { return {}; }
int CoreVideoPlatform::createTextureCache(MetalObject, TextureCache *cache)
{
    *cache = nullptr;
    return kUnavailable;
}
void CoreVideoPlatform::flushTextureCache(TextureCache) {}
int CoreVideoPlatform::createTexture(TextureCache, PixelBuffer, int, QSize, int, CvTexture *texture)
{
    *texture = nullptr;
    return kUnavailable;
}
CoreVideoPlatform::MetalObject CoreVideoPlatform::metalTextureOf(CvTexture) { return nullptr; }
