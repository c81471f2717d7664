#include "HealthAndArmingChecks.h"

namespace events {

namespace {

int highestBit(uint64_t value)
{
    int bit = 0;
    while (value >>= 1) {
        ++bit;
    }
    return bit;
}

} // namespace

std::vector<HealthAndArmingChecks::CheckResult> HealthAndArmingChecks::Results::checks(int modeGroup) const
{
    std::vector<CheckResult> selected;
    if (modeGroup < 0 || modeGroup > 63) {
        return selected;
    }
    const uint64_t mask = uint64_t(1) << modeGroup;
    for (const CheckResult &check : allChecks) {
        if (check.affectedModeGroups & mask) {
            selected.push_back(check);
        }
    }
    return selected;
}

bool HealthAndArmingChecks::handleEvent(const parser::ParsedEvent &event)
{
    const parser::EventDefinition &definition = event.definition();
    ExpectedEvent kind;
    if (definition.groupName == "arming_check" && definition.type == "summary") {
        kind = ExpectedEvent::ArmingCheckSummary;
    } else if (definition.groupName == "health" && definition.type == "summary") {
        kind = ExpectedEvent::HealthSummary;
    } else if ((definition.groupName == "arming_check" || definition.groupName == "health") && definition.type.empty()) {
        kind = ExpectedEvent::ArmingCheck;
    } else {
        return false;
    }

    if (kind != ExpectedEvent::ArmingCheckSummary && _expectedEvent != ExpectedEvent::ArmingCheck) {
        _expectedEvent = ExpectedEvent::ArmingCheckSummary;
        return false;
    }

    const auto &arguments = definition.arguments;
    switch (kind) {
    case ExpectedEvent::ArmingCheckSummary: {
        _expectedEvent = ExpectedEvent::ArmingCheckSummary;
        if (arguments.size() < 5 || !arguments[1].enumDefinition || !arguments[3].enumDefinition) {
            return false;
        }
        _currentChunk = static_cast<int>(event.argumentValueInt(0));
        Results &chunk = _chunkResults[_currentChunk];
        chunk = Results();
        const uint64_t canArm = static_cast<uint64_t>(event.argumentValueInt(3));
        const uint64_t canRun = static_cast<uint64_t>(event.argumentValueInt(4));
        for (const auto &[value, entry] : arguments[3].enumDefinition->entries) {
            const size_t bit = static_cast<size_t>(highestBit(value));
            if (chunk.modeGroups.size() < bit + 1) {
                chunk.modeGroups.resize(bit + 1);
            }
            chunk.modeGroups[bit] = ModeGroupResult{entry.name, (canArm & value) != 0, (canRun & value) != 0};
        }
        const uint64_t errors = static_cast<uint64_t>(event.argumentValueInt(1));
        const uint64_t warnings = static_cast<uint64_t>(event.argumentValueInt(2));
        for (const auto &[value, entry] : arguments[1].enumDefinition->entries) {
            HealthComponentResult component;
            component.label = entry.description;
            component.name = entry.name;
            component.bitmask = value;
            component.armingError = (errors & value) != 0;
            component.armingWarning = (warnings & value) != 0;
            chunk.healthComponents.emplace(entry.name, component); // the first of a name wins
        }
        _expectedEvent = ExpectedEvent::ArmingCheck;
        return false;
    }
    case ExpectedEvent::ArmingCheck: {
        CheckResult check;
        check.fromHealthGroup = definition.groupName == "health";
        check.message = event.processMessage(definition.message);
        check.description = event.processMessage(definition.description);
        check.affectedModeGroups = static_cast<uint64_t>(event.argumentValueInt(0));
        check.healthComponentIndex = static_cast<uint8_t>(event.argumentValueInt(1));
        check.logLevels = event.logLevels();
        _chunkResults[_currentChunk].allChecks.push_back(std::move(check));
        return false;
    }
    case ExpectedEvent::HealthSummary: {
        if (arguments.size() < 4 || event.argumentValueInt(0) != _currentChunk) {
            _expectedEvent = ExpectedEvent::ArmingCheckSummary;
            return false;
        }
        const uint64_t present = static_cast<uint64_t>(event.argumentValueInt(1));
        const uint64_t errors = static_cast<uint64_t>(event.argumentValueInt(2));
        const uint64_t warnings = static_cast<uint64_t>(event.argumentValueInt(3));
        for (auto &[name, component] : _chunkResults[_currentChunk].healthComponents) {
            component.healthPresent = (present & component.bitmask) != 0;
            component.healthError = (errors & component.bitmask) != 0;
            component.healthWarning = (warnings & component.bitmask) != 0;
        }
        _rebuildResults();
        _expectedEvent = ExpectedEvent::ArmingCheckSummary;
        return true;
    }
    }
    return false;
}

void HealthAndArmingChecks::_rebuildResults()
{
    _results = Results();
    for (const auto &[number, chunk] : _chunkResults) {
        if (_results.modeGroups.empty()) {
            _results.modeGroups = chunk.modeGroups;
        } else if (_results.modeGroups.size() == chunk.modeGroups.size()) {
            for (size_t i = 0; i < chunk.modeGroups.size(); ++i) {
                _results.modeGroups[i].canArm = _results.modeGroups[i].canArm && chunk.modeGroups[i].canArm;
                _results.modeGroups[i].canRun = _results.modeGroups[i].canRun && chunk.modeGroups[i].canRun;
            }
        }
        if (_results.healthComponents.empty()) {
            _results.healthComponents = chunk.healthComponents;
        } else {
            for (const auto &[name, component] : chunk.healthComponents) {
                const auto it = _results.healthComponents.find(name);
                if (it == _results.healthComponents.end()) {
                    _results.healthComponents.emplace(name, component);
                    continue;
                }
                HealthComponentResult &published = it->second;
                published.healthPresent = published.healthPresent || component.healthPresent;
                published.healthError = published.healthError || component.healthError;
                published.healthWarning = published.healthWarning || component.healthWarning;
                published.armingError = published.armingError || component.armingError;
                published.armingWarning = published.armingWarning || component.armingWarning;
                published.bitmask = 0;
            }
        }
        _results.allChecks.insert(_results.allChecks.end(), chunk.allChecks.begin(), chunk.allChecks.end());
    }
}

} // namespace events
