#pragma once
// An animator controller as written in content/animators/<name>.json: the boolean
// parameters (each with its default and the pose it shows while on) and the
// triggers (each a short one-shot pose). For example:
//
//   { "blend": 0.2,
//     "bools":    { "idle": { "default": true, "pose": "still" },
//                   "walk": { "pose": "walk", "amount": 0.06, "rate": 1.8 } },
//     "triggers": { "hit":  { "pose": "lunge", "amount": -0.2, "duration": 0.3 } } }
//
// "amount" and "rate" are optional (see PoseSpec); "blend" is the seconds a pose
// takes to come in or go out.
#include "engine/core/Result.h"
#include "engine/anim/Pose.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimatorParameter {
    std::string name;
    PoseSpec pose;
    bool defaultValue = false;  // bools only
    float duration = 0.4f;      // triggers only: how long the one-shot lasts
};

class AnimatorController {
public:
    static constexpr const char* kFolder = "animators";

    std::string name;
    std::string file;
    float blendTime = 0.2f;
    std::vector<AnimatorParameter> bools;
    std::vector<AnimatorParameter> triggers;

    // Index into bools / triggers, or -1.
    int FindBool(std::string_view parameter) const;
    int FindTrigger(std::string_view parameter) const;

    // Logs, once for this controller and name, that a caller asked for a parameter
    // it does not have.
    void WarnUnknown(std::string_view parameter, const char* asked) const;

    using LoadResult = Result<std::unique_ptr<AnimatorController>>;
    // content/animators/<name>.json under contentRoot.
    static LoadResult Load(const std::filesystem::path& contentRoot, std::string_view name);
    static LoadResult LoadFile(const std::filesystem::path& file, std::string name);
    // Text as if read from file, for tests and tools.
    static LoadResult Parse(const std::string& text, const std::string& file, std::string name);

private:
    // Names already warned about; checked first so a repeated bad call costs no allocation.
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
