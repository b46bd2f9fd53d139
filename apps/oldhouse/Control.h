#pragma once
// `--control`: a headless run driven line by line from standard input, for tools
// that play the game and decide as they go (the route planner). With --record the
// same run is written as a plain script that replays without the tool.
//
//   step N               run N frames                      -> "ok <frame>"
//   input <script line>  an input event for the next frame, in the script format
//                        without its time ("key down W", "tap Door")  -> "ok"
//   find NAME...         where each named object is: {"NAME": {"position", "rotation", "active"}, ...}
//                        (null for one that does not exist), with "scene" and "frame"
//   dump                 the whole --dump document, on one line
//   quit                 end the run (as the end of the input does)
// A line the run cannot take is answered "error <what>" and changes nothing.
// With --script the script's events play first, as their times come; queued
// input goes after them (a tool resuming from a run recorded earlier).
#include <functional>
#include <iosfwd>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Harness;
class ScriptPlayer;
}  // namespace engine

namespace oldhouse {

using DumpFn = std::function<nlohmann::json(engine::Harness&)>;

void RunControlled(engine::Harness& run, engine::ScriptPlayer& queue, const DumpFn& dump, std::istream& in,
                   std::ostream& out);

}  // namespace oldhouse
