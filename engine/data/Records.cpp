/*
 * Keeps a process-wide list of named describe callbacks, read afresh for each JSON dump.
 */
#include "engine/data/Records.h"

#include "engine/data/JsonFields.h"

namespace engine {
namespace {
std::vector<RecordInfo>& Registry() {
    // Constructed on first use, so registering during static initialisation also works.
    static std::vector<RecordInfo> r;
    return r;
}
}  // namespace

void RegisterRecord(const char* name, DescribeRecord describe) {
    for (RecordInfo& r : Registry())
        if (r.name == name) {
            r.describe = describe;
            return;
        }
    Registry().push_back({name, describe});
}

// Registering a new name may reallocate the vector, invalidating held iterators and element
// references.
const std::vector<RecordInfo>& Records() { return Registry(); }

nlohmann::json DumpRecords() {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& r : Registry()) out[r.name] = WriteFields(r.describe);
    return out;
}

}  // namespace engine
