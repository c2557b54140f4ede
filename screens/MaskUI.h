#pragma once
// The mask over the game while the host shows its video loading window: catches every touch. It lies on the
// tips layer, above every screen, so a screen opened meanwhile cannot cover it and it can be taken down wherever
// it is.
#include "engine/core/Object.h"
#include "framework/Popup.h"

class MaskUI : public framework::Popup {
public:
    MaskUI() : Popup("MaskUI", framework::UILayer::UI_Tips) {}
    void Open(const framework::UIArgs&) override;
    void Close(engine::TaskCompletionSource<bool> source) override;

    // The mask while it is shown, else null.
    static MaskUI* Shown() { return shown.Get(); }

private:
    static inline engine::Ref<MaskUI> shown;
};
