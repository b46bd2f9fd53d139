#include "engine/data/Records.h"

#include "engine/data/JsonFields.h"

namespace engine {
namespace {
std::vector<RecordInfo>& Registry() {
    static std::vector<RecordInfo> r;
    return r;
}
}  // namespace

bool RegisterRecord(const char* name, DescribeRecord describe) {
    Registry().push_back({name, describe});
    return true;
}

const std::vector<RecordInfo>& Records() { return Registry(); }

nlohmann::json DumpRecords() {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& r : Registry()) out[r.name] = WriteFields(r.describe);
    return out;
}

}  // namespace engine
