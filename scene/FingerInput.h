#pragma once
// The full-screen touch catcher under every screen (first version): a tap goes to the game manager's tap
// routing, a drag moves the camera along the farms.
#include "engine/core/Component.h"
#include "engine/core/Input.h"

class FingerInput : public engine::Component,
                    public engine::IPointerClickHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
public:
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override {}
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
};
