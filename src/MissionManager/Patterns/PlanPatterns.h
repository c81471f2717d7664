#pragma once

#include "ZVRCorePlugin.h"

// The survey and pattern kinds of a plan: the surveys, corridor and structure scans, the
// landing patterns and the templates that start a plan from one. Plan editing sits below
// them and makes them by name from the table the core plugin is handed.
class PlanPatterns
{
public:
    // The pattern factories, the plan templates in the order the plan view offers them, and
    // the landing scans of a loaded mission; the application hands them to
    // the core plugin at start (ZVRCorePlugin::setPlanPatterns), as do tests that build plans.
    static ZVRCorePlugin::PlanPatternKinds kinds();
};
