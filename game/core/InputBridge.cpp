// The look joystick reports its drags through the shared game state: set on
// each drag of its handle, cleared when a finger goes down on it and when it
// lifts. The movement script reads and clears VariblesGlobal.Moved itself.
#include "engine/input/Joystick.h"
#include "game/core/VariblesGlobal.h"

namespace game {
namespace {
[[maybe_unused]] const bool kLookStickReportsMoves =
    (engine::DynamicJoystick::SetMovedHook([](bool moved) { VariblesGlobal::Moved = moved; }), true);
}  // namespace
}  // namespace game
