#pragma once
// The rows of the desktop settings panel, as data: what each shows and how its
// arrows change the record. Kept apart from the panel so the steps are checked
// without a window. Every word shown comes from our own text table: a row's
// label is "settings.<name>", a page's "settings.page<Page>", an action's
// "settings.key<Action>" (in camel case: "settings.keyHideExit").
#include "game/frontend/DesktopSettings.h"

#include <string>
#include <vector>

namespace game::settingsrows {

enum class Page { Game, Video, Audio, Controls };

struct Row {
    const char* name;  // object "Row<name>", text key "settings.<name>"
    Page page;
    std::string (*show)(const DesktopSettings&);
    void (*step)(DesktopSettings&, int direction);  // -1 or +1
};

// Every row but the sensitivity (the panel's own, shared with the phone) and the keys.
const std::vector<Row>& Rows();
const Row* Find(std::string_view name);

const char* PageName(Page page);  // "Game", "Video", "Audio", "Controls": object names
// What the player reads, in the current language.
std::string Label(const Row& row);
std::string PageLabel(Page page);
std::string ActionLabel(std::string_view action);  // "Move forward", ...; empty for no such action

}  // namespace game::settingsrows
