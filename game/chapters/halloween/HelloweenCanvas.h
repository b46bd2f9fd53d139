#pragma once
// The Halloween event panel (scene "HalloweenEvent", reached from the mode
// picker): the pumpkin hunt switched on or off for the classic chapters, then
// on to the chapter picker. The devil laughs the first time it is switched on.
#include "engine/core/Behaviour.h"

#include <string>

namespace game {

class HelloweenCanvas : public engine::Behaviour {
    OLDHOUSE_TYPE(HelloweenCanvas)
public:
    std::string ImgCheck;    // picture of a ticked box
    std::string ImgUnCheck;  // and of an empty one
    bool ClickStart = false;
    int State = 0;  // 1 once the devil has laughed

    void Fields(engine::FieldBinder& f) override {
        f("ImgCheck", ImgCheck)("ImgUnCheck", ImgUnCheck)("ClickStart", ClickStart)("State", State);
    }
    void Lookups(engine::LookupBinder& l) const override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void SelectOn();
    void SelectOff();
    void StartGame();

private:
    void Tick(const char* ticked, const char* cleared, const std::string& description);
};

}  // namespace game
