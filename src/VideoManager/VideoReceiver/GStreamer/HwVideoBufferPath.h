#pragma once

#include <QtCore/QtGlobal>

// How a decoded frame reaches the renderer. Only GL and IOSurface have buffer classes;
// the others are named and counted so the statistics keep one layout on every platform.
enum class HwVideoBufferPath : int {
    None = 0,
    DMABuf = 1,
    GL = 2,
    D3D11 = 3,
    D3D12 = 4,
    IOSurface = 5,
    AHWBuf = 6,
    Vulkan = 7,
};
constexpr int kHwVideoBufferPathCount = 8;

// Why a frame did not take, or left, a hardware path.
enum class HwFallbackReason : int {
    NoReason = 0,
    NoExt = 1,
    Modifier = 2,
    EglBadMatch = 3,
    FenceTimeout = 4,
    Validate = 5,
    UnknownMem = 6,
    NullSample = 7,
    MapFailed = 8,
    VulkanNoSync = 9,
    ImportUnsupported = 10,
};
constexpr int kHwFallbackReasonCount = 11;

// Whether a sink may try the zero-copy path; never set means no.
struct HwVideoBufferContext
{
    bool gpuZeroCopy = false;
};

namespace HwBuffers {
// Short name for statistics ("GL", "IOSurface", …); "None" outside 1-7.
const char *pathName(HwVideoBufferPath path);
// Label of a frame's path in the sink's log lines ("CPU", "GPU/GlMemory", …).
const char *pathLabel(HwVideoBufferPath path, bool hardware);
const char *fallbackReasonText(HwFallbackReason reason);
} // namespace HwBuffers
