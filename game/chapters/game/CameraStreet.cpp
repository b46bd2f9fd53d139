/*
 * Refreshes a screen from one of several cameras by switching them all on for a single frame at
 * intervals. Update ends the previous snapshot, checks the player's distance, then counts down to
 * the next RTImage call. A click changes only SelectCamera, which the next snapshot reads.
 */
#include "game/chapters/game/CameraStreet.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/render/RenderTarget.h"

namespace game {

OLDHOUSE_REGISTER(CameraStreet)

void CameraStreet::Lookups(engine::LookupBinder& l) const {
    l.Object("FPSController").Object("ScreenCameraStreet");
    for (const char* name : kCameraNames) l.Object(name);
}

void CameraStreet::Start() {
    Player = click::FindPlayer(*this);
    ScreenCameraStreet = Find("ScreenCameraStreet");
    for (size_t i = 0; i < kCameraNames.size(); ++i) Cameras[i] = Find(kCameraNames[i]);
    // The cameras start switched off, so nothing is drawn before the first snapshot.
    DisableAllCamera();
}

void CameraStreet::SetCamerasOn(bool on) {
    for (const engine::ObjectRef& ref : Cameras)
        if (engine::GameObject* go = ref.Get())
            if (auto* camera = go->GetComponent<engine::Camera>()) camera->SetEnabled(on);
}

void CameraStreet::DisableAllCamera() {
    SetCamerasOn(false);
    drawing_ = false;
}

void CameraStreet::Update() {
    if (drawing_) DisableAllCamera();  // a snapshot is one frame's picture
    // The countdown stands still while the player is away, so on return the next picture comes
    // within half a second.
    if (!click::PlayerWithin(*this, Player, kWatchDistance)) {
        DisableAllCamera();
        return;
    }
    CameraTimer -= time().deltaTime;
    if (CameraTimer > 0.f) return;
    CameraTimer = kRefresh;
    RTImage();
}

void CameraStreet::RTImage() {
    SetCamerasOn(true);
    drawing_ = true;
    // SelectCamera can be set from the scene, and the remainder keeps it a valid index: 4 selects
    // camera 1.
    const size_t selected = static_cast<size_t>(SelectCamera) % Cameras.size();
    engine::GameObject* camera = Cameras[selected].Get();
    engine::GameObject* screen = ScreenCameraStreet.Get();
    // The cameras are already on at this point, and drawing_ makes the next Update switch them off
    // even after this early return.
    if (!camera || !screen) return;
    const auto* target = camera->GetComponent<engine::RenderTarget>();
    auto* view = screen->GetComponent<engine::RenderTargetView>();
    if (target && view) view->texture = target->texture;
}

void CameraStreet::OnPointerDown() { click::AcceptPress(*this, Player, kReach, clickTime); }

void CameraStreet::OnPointerUp() {
    if (!click::ReleaseCounts(*this, Player, kReach, clickTime)) return;
    // The choice wraps round, from 2 back to 0. CameraTimer is not touched, so the new view waits
    // for the next snapshot.
    SelectCamera = (SelectCamera + 1) % static_cast<int>(Cameras.size());
    DisableAllCamera();
}

}  // namespace game
