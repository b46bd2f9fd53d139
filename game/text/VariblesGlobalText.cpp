#include "game/text/VariblesGlobalText.h"

namespace game {

// Placeholder until the tables read content/lang.
void VariblesGlobalText::_Initialization() {}
void VariblesGlobalText::_SetTranslate() {}
void VariblesGlobalTextConst::_Initialization() {}
void VariblesGlobalTextConst::_SetTranslate() {}

}  // namespace game
