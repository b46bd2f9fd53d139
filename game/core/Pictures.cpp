#include "game/core/Pictures.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/text/TextMesh.h"
#include "game/text/VariblesGlobalText.h"

namespace game {
namespace {

// The sign's text by number; nothing for a number that names none, and such a
// sign keeps what the scene wrote on it.
const std::string* SignText(int number) {
    switch (number) {
        case 1:
            return &VariblesGlobalText::NO_translate1;
        case 2:
            return &VariblesGlobalText::NO_translate2;
        case 3:
            return &VariblesGlobalText::Text19;
        case 4:
            return &VariblesGlobalText::Text36;
        case 5:
            return &VariblesGlobalText::Text47;
        case 6:
            return &VariblesGlobalText::Text48;
        case 7:
            return &VariblesGlobalText::Text52;
        default:
            return nullptr;
    }
}

}  // namespace

void Pictures::Start() {
    auto* mesh = gameObject().GetComponent<engine::TextMesh>();
    if (const std::string* text = SignText(Number); mesh && text) mesh->SetText(*text);
}

OLDHOUSE_REGISTER(Pictures)

}  // namespace game
