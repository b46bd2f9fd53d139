#pragma once
// The zombie grandfather and grandmother: bots that differ only in the row of
// ZombieRow they fill in (name, knocked-down body, kill cut-scenes, spawn marker).
#include "game/enemies/bots/BotController.h"

namespace game {

struct ZombieRow {
    const char* name;      // written to FPSController::_WhoKillMe
    const char* ragDoll;   // the knocked-down body
    classKillsPromo kills[2];
    // The scene's first marker of the bot's kind, or null.
    engine::GameObject* (*spawnMarker)(const engine::World& world);
};

class ZombieBot : public BotController {
public:
    void Start() override;

protected:
    explicit ZombieBot(const ZombieRow& row);

private:
    const ZombieRow& row_;
};

class GrandpaZombie : public ZombieBot {
    OLDHOUSE_TYPE(GrandpaZombie)
public:
    GrandpaZombie();
};

class GrannyZombie : public ZombieBot {
    OLDHOUSE_TYPE(GrannyZombie)
public:
    GrannyZombie();
};

// The bad-end cut-scenes every bot plays after the last life.
const std::vector<classKillsPromo>& BotBadEndings();

}  // namespace game
