#pragma once

// The survey and pattern kinds of a plan: the surveys, corridor and structure scans, the
// landing patterns and the templates that start a plan from one. Plan editing sits below
// them and makes them by name, so they register with it before any plan needs one.
class PlanPatterns
{
public:
    // Registers the pattern factories, the plan templates in the order the plan view offers
    // them, and the landing scans of a loaded mission. Called once by the application at
    // start and by tests that build plans; a second call does nothing.
    static void registerWithPlanEditing();
};
