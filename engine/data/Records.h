#pragma once
// Static records the game shares between behaviours (the global game state and
// its kin) make themselves known here, so dumps and state hashes include them
// without the engine knowing the game.
#include "engine/core/FieldBinder.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

using DescribeRecord = void (*)(FieldBinder&);

// The game registers its records when it installs itself into a world; a second
// registration under the same name replaces the first, so installing twice is harmless.
void RegisterRecord(const char* name, DescribeRecord describe);

struct RecordInfo {
    std::string name;
    DescribeRecord describe;
};
const std::vector<RecordInfo>& Records();

// { "RecordName": { "field": value, ... }, ... }
nlohmann::json DumpRecords();

}  // namespace engine
