#pragma once
// What the grandmother and the grandfather do alike: the line-of-sight test to
// the player's head and its one-second memory, the catch within 2 m and the
// five-second capture on the catcher's own death camera, the footsteps, the
// bullet that knocks them down, and the small moves (SetAnimate, TeleporteT).
// Each grandparent keeps its own walk, its own state numbers around these, and
// the names of its own fields; CatcherParts tells the shared steps where those
// fields are.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/enemies/Catching.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class AudioSource;
class NavMeshAgent;
}  // namespace engine

namespace game {

struct CatcherTraits {
    bool clearsDie;              // SetAnimate also switches "die" off
    bool deathThroughEvent;      // the HUD's skull counter adds the death ("PlayerDead")
    int smgHitsToFall;           // sub-machine-gun bullets it takes to knock the catcher down
    float stepDistance;          // walked this far, a footstep sounds
    int badEndNumber;            // which bad end a hard-mode catch shows
    // Where the son-chapter grandfathers part from the grandmother's way.
    bool sightIgnoresPlayerDeath = false;  // the sight test does not ask whether a capture runs
    bool bulletsIgnoreHiding = false;      // a bullet counts while the player hides too
    bool smgCountRestarts = false;         // the SMG count starts again once it knocks the catcher down
    bool stepsOnlyWhileWalking = false;    // the audio source is silent unless "walk" is on
    bool adAtKick = false;                 // the interstitial is asked for at the kick, not 3 s later
};

// The catcher's own fields the shared steps read and write.
struct CatcherParts {
    engine::ObjectRef* deathCamera;
    engine::Vec3* deathCameraPos;  // its local pose, saved at creation
    engine::Vec3* deathCameraRot;
    engine::Vec3* home;            // where the catcher stands again after a capture
    int* seeFlag;                  // VariblesGlobal.MaSee or PaSee
};

class GrandparentBase : public engine::Behaviour {
public:
    static constexpr float kMaxSight = 50.f;
    static constexpr float kNoticeAnyway = 7.f;     // seen from any side this close
    static constexpr float kCatchDistance = 2.f;
    static constexpr float kSightMemory = 1.f;
    static constexpr float kStuckTime = 6.f;
    static constexpr float kGroundRay = 3.f;
    static constexpr float kHoldTime = 1.f;          // on the catcher's face before the kick
    static constexpr float kAfterKickTime = 4.f;     // the kick to the respawn
    static constexpr int kFootstepClips = 16;        // four each: "Land", "Wood", "Stone", other

    // The states the capture and the bullet share; the walks number the rest.
    static constexpr int kDown = 2;
    static constexpr int kAttack = 3;
    static constexpr int kAfterKick = 4;

    engine::ObjectRef Player;
    std::string AnimT2;
    int State = 0;
    int StateAD = 0;
    float TimerSearch = 0.f;
    float TimerZastryala = 0.f;
    float TimerAttack = kHoldTime;
    float TimerAttackOfftime = kAfterKickTime;
    float TimerSee = 0.f;
    float AngleSee = 100.f;
    int BulletSMG = 0;
    std::vector<std::string> m_FootstepSounds;
    engine::Vec3 PositionOldStep{0.f};
    int MeLand = 0;

    void Fields(engine::FieldBinder& f) override;
    std::optional<std::string> Validate() const override;
    void Lookups(engine::LookupBinder& l) const override;
    // Bullets enter the catcher's trigger volume.
    void OnTriggerEnter(engine::Collider& other) override;

    void SetAnimate(std::string_view AnimT);
    void TeleporteT(const engine::Vec3& PosTeleport);
    void PlayFootStepAudio(int _MeLand);
    void _ShowAD();

    // Where the catcher walks: a sighting and the sight memory write it.
    virtual engine::Vec3& WalkTarget() = 0;

protected:
    GrandparentBase(const CatcherTraits& traits, const CatcherParts& parts) : traits_(traits), parts_(parts) {}

    // Creation: the components, the player and the death camera, which is
    // saved and switched off until a capture. An agent or audio source set on
    // the template stands in for the object's own.
    void TakeParts(engine::GameObject* deathCamera, engine::NavMeshAgent* agent = nullptr,
                   engine::AudioSource* audio = nullptr);
    void SaveDeathCamera();
    // Every frame, in this order around the catcher's own steps.
    void HoldWhilePaused();
    void SightTest();
    void SightMemory();
    void Footsteps();
    void ReleaseAfterPause();
    // States kAttack and kAfterKick.
    void Attack();
    void AfterKick();

    // The player's head along the eye ray (catching::GlimpsePlayer).
    using Glimpse = catching::Glimpse;
    std::optional<Glimpse> GlimpsePlayer(float rayLength) const;

    // The catcher's laugh after the kick.
    virtual void Laugh() = 0;
    // A bullet has just knocked the catcher down (State is kDown).
    virtual void KnockedDown(bool bySmg) {}
    // After the player is back at the spawn and the catcher at home.
    virtual void AfterRespawn() {}
    // Where the animation parameters go; the catcher's own animator unless a variant holds one.
    virtual engine::Animator* AnimatorInUse() const { return animator_; }

    // Sets the agent's destination; planning again towards the same point
    // changes nothing, and the agent itself plans anew when something moves it.
    void WalkTowards(const engine::Vec3& go);
    // A random one of points, drawn again while it is current, `draws` draws at most.
    engine::Vec3 DrawOtherPoint(const std::vector<engine::Vec3>& points, const engine::Vec3& current, int draws = 3);
    engine::Vec3 PlayerPosition() const;
    engine::Vec3 NamedPosition(std::string_view name, const engine::Vec3& otherwise) const;
    engine::NavMeshAgent* agent() const { return agent_; }

private:
    void Kick();
    void AskForTheAd();  // once per capture
    void Respawn();

    const CatcherTraits& traits_;
    CatcherParts parts_;
    engine::Animator* animator_ = nullptr;
    engine::AudioSource* audio_ = nullptr;
    engine::NavMeshAgent* agent_ = nullptr;
};

}  // namespace game
