/*
 * Runs a blocking request and reply loop over two streams. Each non-blank line except quit is
 * answered with one line, flushed by std::endl so that a tool on a pipe can wait for it before
 * sending more. Input lines only fill the queue; it is step that runs frames, and find reports the
 * world as it stands between steps.
 */
#include "Control.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptPlayer.h"
#include "engine/testing/Harness.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>

namespace oldhouse {
namespace {

nlohmann::json Where(engine::Harness& run, const std::string& name) {
    engine::GameObject* go = run.Find(name);  // a path, or an active object by name
    if (!go) go = run.FindAny(name);         // an inactive one too
    // Becomes JSON null, which keeps the missing name in the reply.
    if (!go) return nullptr;
    const engine::Vec3 p = go->transform().position();
    const engine::Vec3 r = go->transform().eulerAngles();
    return {{"position", {p.x, p.y, p.z}}, {"rotation", {r.x, r.y, r.z}}, {"active", go->activeInHierarchy()}};
}

}  // namespace

void RunControlled(engine::Harness& run, engine::ScriptPlayer& queue, const DumpFn& dump, std::istream& in,
                   std::ostream& out) {
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command.empty()) continue;
        if (command == "quit") break;
        if (command == "step") {
            long frames = 0;
            // Zero is accepted: "step 0" just reports the current frame.
            if (!(words >> frames) || frames < 0) {
                out << "error step: expected a number of frames" << std::endl;
                continue;
            }
            run.Step(static_cast<int>(frames));
            out << "ok " << run.world().time().frameCount << std::endl;
        } else if (command == "input") {
            std::string rest;
            std::getline(words >> std::ws, rest);
            // The script format wants a time first, so "input key down W" is parsed as "0 key down
            // W".
            auto events = engine::ParseInputScript("0 " + rest, "input");
            if (!events) {
                out << "error " << events.error() << std::endl;
                continue;
            }
            // Reached only once the whole line has parsed, so a refused line queues nothing.
            for (auto& e : *events) queue.Queue(std::move(e));
            out << "ok" << std::endl;
        } else if (command == "find") {
            nlohmann::json reply = {{"scene", run.world().activeSceneName()}, {"frame", run.world().time().frameCount}};
            for (std::string name; words >> name;) reply[name] = Where(run, name);
            out << reply.dump() << std::endl;
        } else if (command == "dump") {
            // Without an indent argument dump() writes no line breaks, which keeps the reply to
            // one line.
            out << dump(run).dump() << std::endl;
        } else {
            out << "error unknown command \"" << command << "\" (step, input, find, dump, quit)" << std::endl;
        }
    }
}

}  // namespace oldhouse
