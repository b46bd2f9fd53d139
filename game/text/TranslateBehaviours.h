#pragma once
// Labels laid out in a scene that take their words from the text tables when
// the scene starts, so one layout serves every language.
#include "engine/core/Behaviour.h"

namespace game {

// Shows entry _IDtranslate of the newer table on its object's UI text.
class TranslateUIconst : public engine::Behaviour {
    OLDHOUSE_TYPE(TranslateUIconst)
public:
    int _IDtranslate = 0;
    void Fields(engine::FieldBinder& f) override { f("_IDtranslate", _IDtranslate); }
    void Start() override;
};

// The loading overlay's "Loading".
class TranslateLoading : public engine::Behaviour {
    OLDHOUSE_TYPE(TranslateLoading)
public:
    void Start() override;
};

}  // namespace game
