/*
 * Hands pointer events to the camera controller, if there is one, and decides at release whether
 * the touch was a tap. The press stores the time and position that the release is measured
 * against.
 */
#include "scene/FingerInput.h"

#include "engine/core/Time.h"
#include "engine/ui/Widgets.h"
#include "game/GamePort.h"
#include "scene/CameraController.h"

void FingerInput::Awake()
{
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnQuickBtn(); });
}

void FingerInput::OnPointerDown(engine::PointerEventData& eventData)
{
    downTime = engine::Time::CurrentTime();
    downPosition = eventData.position;
    if (auto* camera = CameraController::Instance()) camera->OnPointerDown();
}

// A touch held 0.2 s that moved -30 px is a tap; one that moved 50 px is not, since the limit is
// exclusive. The tap is routed before the camera hears of the release.
void FingerInput::OnPointerUp(engine::PointerEventData& eventData)
{
    if (IsTap(engine::Time::CurrentTime() - downTime, eventData.position.x - downPosition.x))
        if (auto* mgr = GamePort::Current()) mgr->OnFingeerClick(eventData);
    if (auto* camera = CameraController::Instance()) camera->OnPointUp();
}

void FingerInput::OnBeginDrag(engine::PointerEventData&)
{
    if (auto* camera = CameraController::Instance()) camera->OnBeginDrag();
}

void FingerInput::OnDrag(engine::PointerEventData& eventData)
{
    if (auto* camera = CameraController::Instance()) camera->OnDrag(eventData.delta);
}

void FingerInput::OnEndDrag(engine::PointerEventData&)
{
    if (auto* camera = CameraController::Instance()) camera->OnEndDrag();
}
