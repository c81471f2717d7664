#pragma once

#include "ZVRLoggingCategory.h"

// The one logging category that every class of the cloud service writes to.
ZVR_DECLARE_LOGGING_CATEGORY(MerovoLog)
