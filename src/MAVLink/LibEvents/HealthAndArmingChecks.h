#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ParsedEvent.h"

namespace events {

// Assembles an autopilot's burst of health and arming check events (an arming check
// summary, the checks, a health summary) into one report, chunk by chunk.
class HealthAndArmingChecks
{
public:
    struct ModeGroupResult
    {
        std::string name;
        bool canArm = false;
        bool canRun = false;
    };

    struct HealthComponentResult
    {
        std::string label;
        std::string name;
        uint64_t bitmask = 0;
        bool healthPresent = false;
        bool healthError = false;
        bool healthWarning = false;
        bool armingError = false;
        bool armingWarning = false;
    };

    struct CheckResult
    {
        bool fromHealthGroup = false;
        std::string message;
        std::string description;
        uint64_t affectedModeGroups = 0;
        uint8_t healthComponentIndex = 0;
        uint8_t logLevels = 0;
    };

    struct Results
    {
        std::vector<ModeGroupResult> modeGroups;
        std::map<std::string, HealthComponentResult> healthComponents;
        std::vector<CheckResult> allChecks;

        // The checks that affect this mode group; none for a group outside 0..63.
        std::vector<CheckResult> checks(int modeGroup) const;
    };

    enum class ExpectedEvent { ArmingCheckSummary, ArmingCheck, HealthSummary };

    // True when a health summary completed a report and results() was rebuilt.
    bool handleEvent(const parser::ParsedEvent &event);

    const Results &results() const { return _results; }
    ExpectedEvent expectedEvent() const { return _expectedEvent; }
    // Events were lost: the burst under way can no longer be trusted.
    void reset() { _expectedEvent = ExpectedEvent::ArmingCheckSummary; }

private:
    void _rebuildResults();

    Results _results;
    ExpectedEvent _expectedEvent = ExpectedEvent::ArmingCheckSummary;
    int _currentChunk = 0;
    std::map<int, Results> _chunkResults;
};

} // namespace events
