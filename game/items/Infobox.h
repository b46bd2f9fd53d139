#pragma once
// The message popup every Part of the game talks through: the text goes into
// VariblesGlobal::infoboxText, then "UI/infobox" is created, named "infobox" and
// put under a HUD canvas. It shows the text for 5 s and removes itself.
#include "engine/core/Behaviour.h"

#include <string>

namespace game {

// Which canvas a caller puts its popup under: the object named "Canvas", or the
// canvas the chapter bootstrap published in VariblesGlobal::_Canvas.
enum class PopupParent { CanvasByName, PublishedCanvas };

// Shows text as a new popup, whether or not another one is up (they stack).
engine::GameObject* ShowInfobox(const engine::Behaviour& caller, const std::string& text,
                                PopupParent parent = PopupParent::CanvasByName);
// The popup on screen, if any (an object named "infobox").
engine::GameObject* FindInfobox(const engine::Behaviour& caller);
// Shows text unless a popup is already up; true when it showed.
bool ShowInfoboxIfNone(const engine::Behaviour& caller, const std::string& text,
                       PopupParent parent = PopupParent::CanvasByName);
// What showing a popup looks up; onlyIfNone: the caller first asks for "infobox".
void DeclareInfobox(engine::LookupBinder& l, PopupParent parent = PopupParent::CanvasByName, bool onlyIfNone = false);

}  // namespace game
