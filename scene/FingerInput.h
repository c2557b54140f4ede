#pragma once
// The full-screen touch catcher under every screen: drags move the camera, and a short touch that stayed in
// place along x is a tap for the game manager's tap routing.
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"

class FingerInput : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
public:
    static constexpr float kTapTime = 0.3f;
    static constexpr float kTapDistance = 50.0f;  // pixels along x

    float downTime = 0;
    engine::Vector2 downPosition{0, 0};

    // The tap rule: shorter than 0.3 s and less than 50 px along x (vertical movement does not count).
    static bool IsTap(float heldSeconds, float movedX)
    {
        return heldSeconds < kTapTime && (movedX < 0 ? -movedX : movedX) < kTapDistance;
    }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnQuickBtn() {}

protected:
    void Awake() override;
};
