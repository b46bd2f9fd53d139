#pragma once
// The chapter's two hand-held finds: a candle and the golden pumpkin. A tap
// within 3 m puts it in the hand (unless one is held already) and takes it
// from the world; dropped again, the hand puts a copy back (MeHuman's
// _LoadCandle, _LoadGoldPumpkin).
#include "engine/core/Object.h"
#include "game/items/ItemBase.h"

#include <string>

namespace game {

class HeldFind : public ClickItem {
public:
    void Start() override;
    void TakeObject() override;

protected:
    HeldFind(const char* selectName, const std::string* desk);

private:
    const char* selectName_;
    const std::string* desk_;  // a text-table field; none: unlabelled
};

class ObjectsCandle : public HeldFind {
    OLDHOUSE_TYPE(ObjectsCandle)
public:
    ObjectsCandle();
};

class ObjectsPumpkin : public HeldFind {
    OLDHOUSE_TYPE(ObjectsPumpkin)
public:
    ObjectsPumpkin();
};

}  // namespace game
