#include "game/frontend/ChapterPlaceholder.h"

#include "engine/core/Operations.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/ChoiceScreens.h"
#include "game/frontend/SceneFlow.h"
#include "game/text/VariblesGlobalText.h"

#include <filesystem>
#include <system_error>

namespace game {

std::string ChapterPlaceholder::SceneOrPlaceholder(const engine::World& world, const std::string& scene) {
    std::error_code ec;
    if (std::filesystem::exists(world.scenes().Path(scene), ec)) return scene;
    missingScene = scene;
    return kScene;
}

void ChapterPlaceholder::Awake() { FillTextTables(); }

void ChapterPlaceholder::Start() {
    if (engine::Text* t = _TextScene.Get(); t && !missingScene.empty()) t->SetText("\"" + missingScene + "\"");
    if (engine::Text* t = _TextMessage.Get()) t->SetText(MessageFor(TextLanguage()));
    if (engine::Text* t = _TextBack.Get(); t && !VariblesGlobalText::Text31.empty())
        t->SetText(VariblesGlobalText::Text31);
}

// Cuts off the prefix: "German: Text" gives "Text" for "German". If no line matches, the first is
// used without its prefix, or whole when it has no ": ". An empty list gives an empty string.
std::string ChapterPlaceholder::MessageFor(const std::string& language) const {
    const std::string prefix = language + ": ";
    for (const std::string& line : _Messages)
        if (line.starts_with(prefix)) return line.substr(prefix.size());
    if (_Messages.empty()) return {};
    const auto colon = _Messages.front().find(": ");
    return colon == std::string::npos ? _Messages.front() : _Messages.front().substr(colon + 2);
}

void ChapterPlaceholder::Update() {
    if (leaving_) return;
    ReturnAfter -= time().deltaTime;
    if (ReturnAfter <= 0.f) BackToMenu();
}

void ChapterPlaceholder::BackToMenu() {
    // The button and the countdown can both arrive here; the flag lets only the first show the
    // panel and request the load.
    if (leaving_) return;
    leaving_ = true;
    flow::ShowPanelLoad(*this, PopupParent::CanvasByName);
    flow::LoadSceneAfter(*this, "main", 2.f);
}

OLDHOUSE_REGISTER(ChapterPlaceholder)
OLDHOUSE_OPERATION(ChapterPlaceholder, BackToMenu)

void ChapterPlaceholder::Lookups(engine::LookupBinder& l) const {
    flow::DeclarePanelLoad(l, PopupParent::CanvasByName);
}

}  // namespace game
