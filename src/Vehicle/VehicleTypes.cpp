#include "VehicleTypes.h"
