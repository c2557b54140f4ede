#pragma once
// The full-screen button of a guide overlay: after its ordinary click it hands the click's pointer data on, so
// the guide can pass the tap to the farm under the overlay.
#include "engine/core/Callback.h"
#include "engine/core/Input.h"
#include "engine/ui/Widgets.h"

using PointerClickEvent = engine::CallbackList<void(const engine::PointerEventData&)>;

class GuideUIButton : public engine::Button {
public:
    PointerClickEvent OnClickWithPointer;

    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
};
