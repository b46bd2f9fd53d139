// What the ad behaviours say they look up at run time is there: every template
// and sound they declare exists under content/templates, and every operation
// they call by name is one its type registers.
#include "engine/core/Operations.h"
#include "game/ads/ADSOverlays.h"
#include "game/ads/ADSTarnwick.h"
#include "game/ads/ConsertController.h"
#include "game/ads/ControllerPolicy.h"
#include "game/ads/IcoPresent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace game {
namespace {

struct Declared {
    engine::LookupKind kind;
    std::string owner, name;
};

class Collect : public engine::LookupBinder {
public:
    std::vector<Declared> seen;

protected:
    void Declare(engine::LookupKind kind, std::string_view owner, std::string_view name, bool) override {
        seen.push_back({kind, std::string(owner), std::string(name)});
    }
};

TEST(AdsLookups, EveryDeclaredTemplateSoundAndOperationExists) {
    ADSTarnwick waitingFacade;
    waitingFacade.waitInterstitial = true;  // the one overlay declared only when the scene asks for it
    ADSRewardGift gift;
    ConsertController consent;
    ControllerPolicy policy;
    PolicyButton policyButton;
    IcoPresent giftIcon;
    const std::vector<const engine::Component*> behaviours = {&waitingFacade, &gift,         &consent,
                                                              &policy,        &policyButton, &giftIcon};
    const std::filesystem::path templates = std::filesystem::path(OLDHOUSE_CONTENT_DIR) / "templates";
    for (const engine::Component* behaviour : behaviours) {
        SCOPED_TRACE(behaviour->type().name);
        Collect l;
        behaviour->Lookups(l);
        EXPECT_FALSE(l.seen.empty()) << "each of these looks something up";
        for (const Declared& d : l.seen) {
            switch (d.kind) {
                case engine::LookupKind::Template:
                case engine::LookupKind::Sound:
                    EXPECT_TRUE(std::filesystem::exists(templates / (d.name + ".json"))) << d.name;
                    break;
                case engine::LookupKind::Operation: {
                    const engine::TypeInfo* type = engine::TypeRegistry::Find(d.owner);
                    ASSERT_NE(type, nullptr) << d.owner;
                    EXPECT_NE(engine::FindOperation(*type, d.name), nullptr) << d.owner << "." << d.name;
                    break;
                }
                default: break;  // scene objects and tags are the scenes' business
            }
        }
    }
}

}  // namespace
}  // namespace game
