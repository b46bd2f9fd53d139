#pragma once
// The rows of the desktop settings panel, as data: what each shows and how its
// arrows change the record. Kept apart from the panel so the steps are checked
// without a window. Labels are English; their translation keys are the row
// names ("settings.<name>").
#include "game/frontend/DesktopSettings.h"

#include <string>
#include <vector>

namespace game::settingsrows {

enum class Page { Game, Video, Audio, Controls };

struct Row {
    const char* name;   // object "Row<name>", text key "settings.<name>"
    const char* label;
    Page page;
    std::string (*show)(const DesktopSettings&);
    void (*step)(DesktopSettings&, int direction);  // -1 or +1
};

// Every row but the sensitivity (the panel's own, shared with the phone) and the keys.
const std::vector<Row>& Rows();
const Row* Find(std::string_view name);

const char* PageName(Page page);  // "Game", "Video", "Audio", "Controls"
const char* ActionLabel(std::string_view action);  // "Move forward", ...

}  // namespace game::settingsrows
