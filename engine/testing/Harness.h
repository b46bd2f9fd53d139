#pragma once
// The headless harness: a world run at a fixed frame time with a fixed seed,
// for scenario tests and for the executable's --headless mode.
//
//   Harness h;                                  // seed 1, 1/60 s frames
//   ASSERT_TRUE(Loaded(h.LoadScene("test")));   // or h.LoadSceneJson(R"({...})")
//   h.Step(120);                                // two seconds of game time
//   EXPECT_EQ(h.Find("Door")->transform().position().y, 2.f);
#include "engine/core/EngineSystem.h"
#include "engine/core/Result.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct HarnessOptions {
    uint64_t seed = 1;
    float frameTime = 1.f / 60.f;
    std::filesystem::path contentRoot = WorldOptions::DefaultContentRoot();
    // Tests read back every template made (created(), CreatedCount); a long play has
    // no use for that record, which would otherwise grow for as long as it runs.
    bool recordTemplates = true;
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();

    World& world() { return world_; }

    // Both are true once the scene is loaded; otherwise error() says why.
    Result<void> LoadScene(const std::string& name);
    Result<void> LoadSceneJson(const std::string& json, const std::string& name = "inline");

    void Step(int frames = 1);
    // Steps until the condition holds or maxFrames ran; true when it held.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames);
    void StepSeconds(double seconds);

    // Scripted input: called at the input phase of every frame with the frame number.
    void OnInput(std::function<void(uint64_t frame)> script) { inputScript_ = std::move(script); }

    GameObject* Find(std::string_view nameOrPath) const { return world_.Find(nameOrPath); }
    // Any object by name, active or not.
    GameObject* FindAny(std::string_view name) const;
    // How often templates of this path were created since the harness started.
    size_t CreatedCount(std::string_view templatePath) const;
    const std::vector<CreatedTemplate>& created() const { return world_.createdTemplates(); }

    // The outside view of a run: scene, shared records, every object.
    nlohmann::json Snapshot() const;
    // A hash of the snapshot, equal for equal runs.
    uint64_t StateHash() const;
    std::string SummaryLine() const;

private:
    struct InputHook final : EngineSystem {
        Harness* owner = nullptr;
        void SampleInput(World& w) override;
    };

    HarnessOptions options_;
    World world_;
    InputHook input_;
    std::function<void(uint64_t)> inputScript_;
};

}  // namespace engine
