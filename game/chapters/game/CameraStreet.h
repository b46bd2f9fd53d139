#pragma once
// The grandfather's office monitors. The main screen "ScreenCameraStreet"
// shows one of three security cameras (street, safe, office) as a snapshot
// taken every half second while the player stands near; a click on it moves to
// the next camera at the next snapshot. Each snapshot is one frame drawn by the
// cameras into their small textures (their RenderTarget); between snapshots the
// cameras are off and the textures keep the last picture, so the monitors cost
// three little drawings a second and nothing when nobody watches. The two side
// screens show the other feeds of the same snapshots.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/items/ClickRule.h"

#include <array>

namespace game {

class CameraStreet : public engine::Behaviour {
    OLDHOUSE_TYPE(CameraStreet)
public:
    static constexpr float kWatchDistance = 4.f;  // further away, the cameras stay off
    static constexpr float kReach = 3.f;          // for the click that changes camera
    static constexpr float kRefresh = 0.5f;       // seconds between snapshots
    static constexpr std::array<const char*, 3> kCameraNames = {"CameraStreet", "CameraSafe", "CameraOffice"};

    engine::ObjectRef Player;              // "FPSController"
    engine::ObjectRef ScreenCameraStreet;  // the screen that shows the selected camera
    std::array<engine::ObjectRef, kCameraNames.size()> Cameras;
    int SelectCamera = 0;  // 0 street, 1 safe, 2 office
    float CameraTimer = 0.f;
    float clickTime = click::kNeverPressed;

    void Fields(engine::FieldBinder& f) override { f("SelectCamera", SelectCamera)("CameraTimer", CameraTimer); }
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;
    void OnPointerDown() override;
    void OnPointerUp() override;

    void DisableAllCamera();
    // Takes a snapshot: the cameras draw this frame, the screen shows the selected one.
    void RTImage();

private:
    void SetCamerasOn(bool on);
    bool drawing_ = false;  // the cameras are on for this frame's snapshot
};

}  // namespace game
