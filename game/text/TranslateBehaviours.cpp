/*
 * Puts table texts on the engine::Text of the object each behaviour sits on, once, in Start. The
 * behaviours differ in how they find the text: by index, by field name, by key, or one fixed
 * field. Without a Text component Start changes nothing, and an index or key that is not found
 * leaves the words laid out in the scene. Only the lookup by key fills its table on demand; the
 * others read the tables as they stand, so those must be filled before Start runs.
 */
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
    // The negative test comes first because the cast would turn -1 into a huge index. The array
    // has 201 slots, so 0..200 pass; a slot without a text shows "-".
    if (_IDtranslate < 0 || static_cast<std::size_t>(_IDtranslate) >= entries.size()) {
        engine::Log::Warning("TranslateUIconst on \"" + gameObject().name() + "\": _IDtranslate " +
                             std::to_string(_IDtranslate) + " is outside 0.." + std::to_string(entries.size() - 1) +
                             "; the label keeps its text");
        return;
    }
    label->SetText(entries[static_cast<std::size_t>(_IDtranslate)]);
}

// Checks the name only, not the text behind it, so the answer does not depend on whether the table
// has been filled.
std::optional<std::string> TranslateUItext::Validate() const {
    if (VariblesGlobalText::Field(_field)) return std::nullopt;
    return "field \"_field\": expected a text of VariblesGlobalText (Text1 .. Text118, TextHell1 .., NO_translate1 ..), "
           "got \"" + _field + "\"";
}

void TranslateUItext::Start() {
    const std::string* text = VariblesGlobalText::Field(_field);
    // Copes with a missing label and an unknown name alike by leaving the label as it is.
    if (auto* label = gameObject().GetComponent<engine::Text>(); label && text) label->SetText(*text);
}

void TranslateUIown::Start() {
    auto* label = gameObject().GetComponent<engine::Text>();
    if (!label) return;
    // Asked before Get, which answers an unknown key with "-" and would overwrite the label. Has
    // also fills the table if needed.
    if (!VariblesGlobalTextOwn::Has(_key)) {
        engine::Log::Warning("TranslateUIown on \"" + gameObject().name() + "\": no text \"" + _key + "\" in " +
                             std::string(VariblesGlobalTextOwn::Folder) + "/English.json; the label keeps its text");
        return;
    }
    label->SetText(VariblesGlobalTextOwn::Get(_key));
}

void TranslateLoading::Start() {
    if (auto* label = gameObject().GetComponent<engine::Text>()) label->SetText(VariblesGlobalText::Text116);
}

OLDHOUSE_REGISTER(TranslateUIconst)
OLDHOUSE_REGISTER(TranslateLoading)
OLDHOUSE_REGISTER(TranslateUItext)
OLDHOUSE_REGISTER(TranslateUIown)

}  // namespace game
