/*
 * Reads an animator controller from JSON into lists of bools and triggers, and looks parameters up
 * by name. Load turns a name into a path, LoadFile reads the text and Parse builds the controller,
 * with ReadGroup and ReadParameter filling the lists. The helpers report bad content by throwing
 * FormatError, which Parse and LoadFile turn into an Error, so a caller gets either a controller
 * that passed the checks or a message naming the file.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/internal/AnimFile.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
using animfile::FormatError;
using animfile::Json;

// Reads one parameter, starting from the defaults of its pose kind and replacing what the file
// gives. The accepted keys depend on the kind of parameter: "duration" belongs to triggers,
// "default" to bools. where names the parameter in messages.
AnimatorParameter ReadParameter(const std::string& name, const Json& value, bool isTrigger, const std::string& where) {
    animfile::ExpectObject(value, where);
    if (isTrigger)
        animfile::CheckKeys(value, {"pose", "amount", "rate", "duration"}, where);
    else
        animfile::CheckKeys(value, {"default", "pose", "amount", "rate"}, where);

    AnimatorParameter p;
    p.name = name;
    const std::string poseName = animfile::StringOr(value, "pose", "still", where);
    const auto kind = PoseKindFromName(poseName);
    if (!kind)
        throw FormatError(where + " \"pose\": expected one of " + PoseKindList() + ", got \"" + poseName + "\"");
    p.pose = PoseSpec::Default(*kind);
    // The sign is not checked, so a negative amount is accepted.
    p.pose.amount = animfile::NumberOr(value, "amount", p.pose.amount, where);
    if (isTrigger) {
        p.duration = animfile::NumberOr(value, "duration", p.duration, where);
        // Has to come before the rate, which is derived by dividing by the duration.
        if (p.duration <= 0.f) throw FormatError(where + " \"duration\": expected more than 0 seconds");
        // Unless told otherwise a cycling pose runs exactly one cycle in its one-shot.
        if (!value.contains("rate") && (*kind == PoseKind::Lunge || *kind == PoseKind::Search || *kind == PoseKind::Swing))
            p.pose.rate = 1.f / p.duration;
    } else {
        p.defaultValue = animfile::BooleanOr(value, "default", false, where);
    }
    // Uses the rate settled above as its fallback, so a rate in the file wins over both the pose's
    // default and the one-cycle value.
    p.pose.rate = animfile::NumberOr(value, "rate", p.pose.rate, where);
    if (p.pose.rate <= 0.f) throw FormatError(where + " \"rate\": expected more than 0");
    return p;
}

// A missing group is not an error and leaves out empty. The order of insertion fixes the indices
// that Animator uses for its states, and with them which trigger wins when several are set in one
// step: the lowest index.
void ReadGroup(const Json& root, const char* key, bool isTrigger, std::vector<AnimatorParameter>& out) {
    auto it = root.find(key);
    if (it == root.end()) return;
    animfile::ExpectObject(*it, std::string("\"") + key + "\"");
    for (const auto& [name, value] : it->items()) {
        if (name.empty()) throw FormatError(std::string("\"") + key + "\": a parameter has an empty name");
        out.push_back(ReadParameter(name, value, isTrigger, std::string(isTrigger ? "trigger" : "bool") + " \"" + name + "\""));
    }
}

// Names must match exactly, including case.
int IndexOf(const std::vector<AnimatorParameter>& list, std::string_view name) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}
}  // namespace

int AnimatorController::FindBool(std::string_view parameter) const { return IndexOf(bools, parameter); }
int AnimatorController::FindTrigger(std::string_view parameter) const { return IndexOf(triggers, parameter); }

void AnimatorController::WarnUnknown(std::string_view parameter, const char* asked) const {
    // Only the parameter name is remembered, not the kind asked for, so a name missing both as a
    // bool and as a trigger is logged once.
    if (warned_.find(parameter) != warned_.end()) return;
    warned_.emplace(parameter);
    const std::string p(parameter);
    Log::WarningOnce("animator:" + name + ":" + p,
                     "animator \"" + name + "\" (" + file + ") has no " + asked + " \"" + p + "\"; ignored");
}

AnimatorController::LoadResult AnimatorController::Parse(const std::string& text, const std::string& file,
                                                         std::string name) {
    auto c = std::make_unique<AnimatorController>();
    c->name = std::move(name);
    c->file = file;
    try {
        const Json root = animfile::Parse(text);
        animfile::ExpectObject(root, "the file");
        animfile::CheckKeys(root, {"blend", "bools", "triggers"}, "the file");
        c->blendTime = animfile::NumberOr(root, "blend", c->blendTime, "the file");
        // 0 is allowed and makes poses switch without a fade.
        if (c->blendTime < 0.f) throw FormatError("\"blend\": expected 0 seconds or more");
        ReadGroup(root, "bools", false, c->bools);
        ReadGroup(root, "triggers", true, c->triggers);
        if (c->bools.empty() && c->triggers.empty())
            throw FormatError("expected at least one parameter under \"bools\" or \"triggers\"");
        // Each group is read on its own, so a name used in both shows up only once the two lists
        // are complete.
        for (const auto& t : c->triggers)
            if (c->FindBool(t.name) >= 0)
                throw FormatError("\"" + t.name + "\" is both a bool and a trigger; a parameter has one kind");
    } catch (const FormatError& e) {
        // The partly filled controller is released on this path and never reaches the caller.
        return Error{file + ": " + e.what()};
    }
    return c;
}

AnimatorController::LoadResult AnimatorController::LoadFile(const std::filesystem::path& file, std::string name) {
    try {
        // Parse catches its own format errors and adds the file name, so the handler here serves a
        // failure to read the text and the name is not added twice.
        return Parse(animfile::ReadText(file), file.string(), std::move(name));
    } catch (const FormatError& e) {
        return Error{file.string() + ": " + e.what()};
    }
}

AnimatorController::LoadResult AnimatorController::Load(const std::filesystem::path& contentRoot, std::string_view name) {
    const auto file = animfile::FileFor(contentRoot, kFolder, name);
    // An empty path means that no file could be formed from the name, so nothing is opened.
    if (file.empty())
        return Error{"animator controller \"" + std::string(name) + "\": expected a name under content/animators/"};
    return LoadFile(file, std::string(name));
}

}  // namespace engine
