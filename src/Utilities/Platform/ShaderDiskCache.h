#pragma once

#include <QtCore/QString>

// Mesa keeps its on-disk shader cache's index memory-mapped: a store into it after the cache's
// volume has filled ends the process with SIGBUS, in the render thread. Whether the cache is
// used is read once, when the first graphics context is made, so it is decided before that.
namespace ShaderDiskCache {

// The cache stays on only where it can grow to its full size (Mesa's MESA_SHADER_CACHE_MAX_SIZE,
// 1 GiB unless set): with less free on its volume, a filling disk would reach it while the
// program runs. Turned off with MESA_SHADER_CACHE_DISABLE. A user who chose about the cache
// (MESA_SHADER_CACHE_DISABLE or MESA_GLSL_CACHE_DISABLE set) keeps the choice. True when
// the cache was turned off.
bool configure();

// Mesa's cache folder and its size limit in bytes as the environment gives them.
QString cacheFolder();
qint64 maxSize();

} // namespace ShaderDiskCache
