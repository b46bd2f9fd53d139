#pragma once
// What lives as long as the process, put back as a fresh start finds it: the
// shared records, the plain statics of game classes, the text tables, and the
// simulated platform libraries' memory. The game never calls it (the process
// ending is its reset); test runs call it before each test.
//
// Scene singletons (the `instance` handles) are not listed: they read empty
// once their object is gone.

namespace game {

void ResetProcessState();

}  // namespace game
