#pragma once
// The gold pack: shows the money of the money-case buff and credits it on claim.
#include "framework/UI.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class MoneyCaseBuff;

class GoldPackUI : public framework::UI {
public:
    std::string Name() const override { return "GoldPackUI"; }
    framework::UILayer Layer() const override { return framework::UILayer::UI_Full; }
    void Open(const framework::UIArgs& args) override;
    void Close(engine::TaskCompletionSource<bool> source) override { source.SetResult(true); }
    void BeCovered() override {}
    void DeCovered() override {}

    void OnClaimBtn();

    engine::Button* claimBtn = nullptr;
    engine::Text* goldText = nullptr;
    MoneyCaseBuff* buff = nullptr;  // the runner's, which outlives every screen

protected:
    void Awake() override;
};
