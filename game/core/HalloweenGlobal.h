#pragma once
// The Halloween event's own shared record. The pumpkin count is per scene: every
// pumpkin puts it back to 0 when it starts, and the Halloween chapter clears the
// rest when it begins. The process reset puts it all back as well.
namespace game {

struct HalloweenGlobal {
    static inline int ZombiesCol = 0;
    static inline int PumkinBreakCol = 0;  // pumpkins broken in this scene
    static inline int StateAxe = 0;
    static inline int StateMolotok = 0;
    static inline int _GrandMaFree = 0;  // 1 once the grandmother's chains are cut
    static inline int _StateKey = 0;     // 1 once the green key was revealed

    static void Reset() { ZombiesCol = PumkinBreakCol = StateAxe = StateMolotok = _GrandMaFree = _StateKey = 0; }
};

}  // namespace game
