/*
 * Shows messages by filling one shared text and creating a popup, whose object name lets later
 * callers detect it.
 */
#include "game/items/Infobox.h"

#include "engine/core/GameObject.h"
#include "game/core/VariblesGlobal.h"

namespace game {

engine::GameObject* ShowInfobox(const engine::Behaviour& caller, const std::string& text, PopupParent parent) {
    // Written before Instantiate so the text is in place when the popup is created; each call
    // overwrites the last text.
    VariblesGlobal::infoboxText = text;
    engine::GameObject* canvas =
        parent == PopupParent::CanvasByName ? caller.Find("Canvas") : VariblesGlobal::_Canvas.Get();
    engine::GameObject* popup = caller.Instantiate("UI/infobox", canvas);
    if (popup) popup->SetName("infobox");
    return popup;
}

void DeclareInfobox(engine::LookupBinder& l, PopupParent parent, bool onlyIfNone) {
    l.Template("UI/infobox");
    // Without a canvas the popup still goes up, at the top of the scene.
    if (parent == PopupParent::CanvasByName) l.Optional().Object("Canvas");
    if (onlyIfNone) l.Optional().Object("infobox");
}

engine::GameObject* FindInfobox(const engine::Behaviour& caller) { return caller.Find("infobox"); }

bool ShowInfoboxIfNone(const engine::Behaviour& caller, const std::string& text, PopupParent parent) {
    // Leaving here also keeps infoboxText as the earlier message set it.
    if (FindInfobox(caller)) return false;
    ShowInfobox(caller, text, parent);
    return true;
}

}  // namespace game
