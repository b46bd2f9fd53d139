#pragma once
// Labels laid out in a scene that take their words from the text tables when
// the scene starts, so one layout serves every language.
#include "engine/core/Behaviour.h"

#include <optional>
#include <string>

namespace game {

// Shows entry _IDtranslate of the newer table on its object's UI text.
class TranslateUIconst : public engine::Behaviour {
    OLDHOUSE_TYPE(TranslateUIconst)
public:
    int _IDtranslate = 0;
    void Fields(engine::FieldBinder& f) override { f("_IDtranslate", _IDtranslate); }
    void Start() override;
};

// Shows the named text of the older table (its "_field", such as "Text27").
class TranslateUItext : public engine::Behaviour {
    OLDHOUSE_TYPE(TranslateUItext)
public:
    std::string _field;
    void Fields(engine::FieldBinder& f) override { f("_field", _field); }
    std::optional<std::string> Validate() const override;
    void Start() override;
};

// Shows the text of "_key" from our own table (VariblesGlobalTextOwn).
class TranslateUIown : public engine::Behaviour {
    OLDHOUSE_TYPE(TranslateUIown)
public:
    std::string _key;
    void Fields(engine::FieldBinder& f) override { f("_key", _key); }
    void Start() override;
};

// The loading overlay's "Loading".
class TranslateLoading : public engine::Behaviour {
    OLDHOUSE_TYPE(TranslateLoading)
public:
    void Start() override;
};

}  // namespace game
