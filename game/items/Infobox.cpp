#include "game/items/Infobox.h"

#include "engine/core/GameObject.h"
#include "game/core/VariblesGlobal.h"

namespace game {

engine::GameObject* ShowInfobox(const engine::Behaviour& caller, const std::string& text, PopupParent parent) {
    VariblesGlobal::infoboxText = text;
    engine::GameObject* canvas =
        parent == PopupParent::CanvasByName ? caller.Find("Canvas") : VariblesGlobal::_Canvas.Get();
    engine::GameObject* popup = caller.Instantiate("UI/infobox", canvas);
    if (popup) popup->SetName("infobox");
    return popup;
}

engine::GameObject* FindInfobox(const engine::Behaviour& caller) { return caller.Find("infobox"); }

void DeclareInfobox(engine::LookupBinder& l, PopupParent parent) {
    l.Template("UI/infobox");
    if (parent == PopupParent::CanvasByName) l.Object("Canvas");
}

bool ShowInfoboxIfNone(const engine::Behaviour& caller, const std::string& text, PopupParent parent) {
    if (FindInfobox(caller)) return false;
    ShowInfobox(caller, text, parent);
    return true;
}

}  // namespace game
