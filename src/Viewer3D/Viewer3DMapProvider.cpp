#include "Viewer3DMapProvider.h"

ZVR_LOGGING_CATEGORY(Viewer3DMapProviderLog, "Viewer3d.Viewer3DMapProvider")

#include "moc_Viewer3DMapProvider.cpp"
