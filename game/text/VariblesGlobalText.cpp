#include "game/text/VariblesGlobalText.h"

namespace game {

void VariblesGlobalText::_Initialization() {}
void VariblesGlobalTextConst::_Initialization() {}

}  // namespace game
