/*
 * Drives a world frame by frame at one fixed time step and reports the state it reaches. Step and
 * its variants call world_.Frame, and the registered hook passes the frame number to the input
 * script. Snapshot gathers scene, clock, records and objects into JSON; StateHash hashes that text
 * and SummaryLine prints the hash, so two runs can be compared by one number.
 */
#include "engine/testing/Harness.h"

#include "engine/core/Component.h"
#include "engine/data/Records.h"

#include <cmath>
#include <cstdio>

namespace engine {
namespace {

uint64_t Fnv1a(const std::string& s) {
    uint64_t h = 1469598103934665603ULL;
    // Reading bytes as unsigned char keeps values above 127 from being sign-extended, so the hash
    // does not depend on the sign of plain char.
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}
}  // namespace

Harness::Harness(HarnessOptions options)
    : options_(options), world_(WorldOptions{options.contentRoot, options.seed}) {
    input_.owner = this;
    world_.AddSystem(&input_, /*first=*/true);
    world_.SetRecordTemplates(options.recordTemplates);
}

// input_ is declared after world_ and so destroyed first; removing it here keeps world_ from
// holding a pointer to a dead hook.
Harness::~Harness() { world_.RemoveSystem(&input_); }

void Harness::InputHook::SampleInput(World& w) {
    if (owner->inputScript_) owner->inputScript_(w.time().frameCount);
}

Result<void> Harness::LoadScene(const std::string& name) { return world_.LoadSceneNow(name); }

Result<void> Harness::LoadSceneJson(const std::string& json, const std::string& name) {
    return world_.scenes().LoadFromText(name, json, "<inline scene " + name + ">");
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) world_.Frame(options_.frameTime);
}

bool Harness::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    // Testing before each frame means a condition that already holds costs no frame; the test
    // after the loop covers the last one.
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        world_.Frame(options_.frameTime);
    }
    return condition();
}

// Rounds to the nearest frame: 0.1 s over a float 1/60 is about 5.9999997, which truncation would
// turn into 5 instead of 6.
void Harness::StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / options_.frameTime))); }

GameObject* Harness::FindAny(std::string_view name) const {
    for (GameObject* go : world_.objects())
        if (go->name() == name) return go;
    return nullptr;
}

size_t Harness::CreatedCount(std::string_view templatePath) const {
    size_t n = 0;
    for (auto& c : world_.createdTemplates()) n += c.path == templatePath ? 1 : 0;
    return n;
}

nlohmann::json Harness::Snapshot() const {
    nlohmann::json doc;
    doc["scene"] = world_.activeSceneName();
    doc["frames"] = world_.time().frameCount;
    doc["time"] = world_.time().time;
    doc["records"] = DumpRecords();
    nlohmann::json objects = nlohmann::json::array();
    for (GameObject* go : world_.objects()) {
        nlohmann::json o;
        o["path"] = go->Path();
        o["tag"] = go->tag();
        o["active"] = go->activeInHierarchy();
        const Vec3 p = go->transform().position();
        o["position"] = {p.x, p.y, p.z};
        for (auto& c : go->components())
            if (const std::string* text = c->DisplayText()) {
                o["text"] = *text;
                break;
            }
        objects.push_back(std::move(o));
    }
    doc["objects"] = std::move(objects);
    return doc;
}

// nlohmann::json sorts object keys by default, so the order in which Snapshot sets them does not
// matter. The order of world objects does, as they go into an array.
uint64_t Harness::StateHash() const { return Fnv1a(Snapshot().dump()); }

std::string Harness::SummaryLine() const {
    char buf[256];
    std::snprintf(buf, sizeof buf, "scene=%s frames=%llu time=%.3f objects=%zu hash=%016llx",
                  world_.activeSceneName().c_str(), static_cast<unsigned long long>(world_.time().frameCount),
                  world_.time().time, world_.liveObjectCount(), static_cast<unsigned long long>(StateHash()));
    return buf;
}

}  // namespace engine
