#pragma once
// The two text tables every label and message reads.

namespace game {

// The text tables fill this with the labels of the device language.
struct VariblesGlobalText {
    static void _Initialization();
};

// The text tables fill this with the texts that do not change with the language.
struct VariblesGlobalTextConst {
    static void _Initialization();
};

}  // namespace game
