#include "game/text/TranslateBehaviours.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/Text.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

void TranslateUIconst::Start() {
    auto* label = gameObject().GetComponent<engine::Text>();
    if (!label) return;
    const auto& entries = VariblesGlobalTextConst::_T;
    if (_IDtranslate < 0 || static_cast<std::size_t>(_IDtranslate) >= entries.size()) {
        engine::Log::Warning("TranslateUIconst on \"" + gameObject().name() + "\": _IDtranslate " +
                             std::to_string(_IDtranslate) + " is outside 0.." + std::to_string(entries.size() - 1) +
                             "; the label keeps its text");
        return;
    }
    label->SetText(entries[static_cast<std::size_t>(_IDtranslate)]);
}

void TranslateLoading::Start() {
    if (auto* label = gameObject().GetComponent<engine::Text>()) label->SetText(VariblesGlobalText::Text116);
}

OLDHOUSE_REGISTER(TranslateUIconst)
OLDHOUSE_REGISTER(TranslateLoading)

}  // namespace game
