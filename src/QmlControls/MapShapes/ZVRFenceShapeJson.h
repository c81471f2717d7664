#pragma once

// The keys both fence shapes add to their map shape's plan JSON.
namespace ZVRFenceShapeJson {
inline constexpr const char *kVersionKey = "version";
inline constexpr const char *kInclusionKey = "inclusion";
inline constexpr int kVersion = 1;
} // namespace ZVRFenceShapeJson
