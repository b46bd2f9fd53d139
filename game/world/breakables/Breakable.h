#pragma once
// Things the player breaks with a tool in hand: barrels and boxes with the axe,
// a wall with the hammer. Breaking leaves debris (a template of loose pieces
// that fall and settle) and a sound where the thing stood, and the thing goes.
// Most of them are noisy: they send an adult to where the player stands; each
// class says whom, and when.
#include "engine/core/Math.h"
#include "game/items/ItemBase.h"

#include <string_view>

namespace game {

struct Debris {
    const char* path;
    engine::Vec3 offset{0.f};  // from the broken thing, in world axes
    bool turned = false;       // keeps the broken thing's rotation
    const char* sound = "Sound/breakwood";
};

template <class Clickable>
class Breakable : public Clickable {
public:
    void Lookups(engine::LookupBinder& l) const override {
        Clickable::Lookups(l);
        l.Template(debris_.path).Sound(debris_.sound);
    }

protected:
    Breakable(const ClickRow& row, const Debris& debris) : Clickable(row), debris_(debris) {}
    // Debris and sound where it stood; then it goes.
    void Break();
    // Where the player body stands now.
    engine::Vec3 PlayerAt() const;

    const Debris debris_;
};

extern template class Breakable<ClickItem>;
extern template class Breakable<PlainClickItem>;

// A breakable whose noise a scene may switch off with SoundKick.
template <class Clickable>
class NoisyBreakable : public Breakable<Clickable> {
public:
    bool SoundKick = true;
    void Fields(engine::FieldBinder& f) override {
        Breakable<Clickable>::Fields(f);
        f("SoundKick", SoundKick);
    }
    void TakeObject() override {
        if (SoundKick) MakeNoise();
        this->Break();
    }

protected:
    using Breakable<Clickable>::Breakable;
    virtual void MakeNoise() = 0;
};

// A barrel: no noise while the player is being caught.
class ActionBochka : public NoisyBreakable<ClickItem> {
    OLDHOUSE_TYPE(ActionBochka)
public:
    ActionBochka();

protected:
    void MakeNoise() override;
};

// A box that answers presses on its collider only (no scene binding). Its
// noise goes out even while the player is being caught.
class ActionBox : public NoisyBreakable<PlainClickItem> {
    OLDHOUSE_TYPE(ActionBox)
public:
    ActionBox();

protected:
    void MakeNoise() override;
};

// The later box: in Nightmare play it calls the Nightmare grandmother, and in
// a chapter whose boxes hold energy cans it gives a can half the time instead
// of making noise.
class ActionBoxV2 : public NoisyBreakable<ClickItem> {
    OLDHOUSE_TYPE(ActionBoxV2)
public:
    static constexpr float kCanAbove = 1.f;
    ActionBoxV2();
    void Lookups(engine::LookupBinder& l) const override;

protected:
    void MakeNoise() override;
};

// A wall broken with the hammer; always noisy.
class WallBreak : public Breakable<ClickItem> {
    OLDHOUSE_TYPE(WallBreak)
public:
    WallBreak();
    void TakeObject() override;
};

}  // namespace game
