#pragma once
// The mask over the game while the host shows its video loading window: catches every touch.
#include "framework/UI.h"

class MaskUI : public framework::UI {
public:
    std::string Name() const override { return "MaskUI"; }
    framework::UILayer Layer() const override { return framework::UILayer::UI_Popup; }
    void Open(const framework::UIArgs&) override { GetGameObject()->SetActive(true); }
    void Close(engine::TaskCompletionSource<bool> source) override { source.SetResult(true); }
    void BeCovered() override {}
    void DeCovered() override {}
};
