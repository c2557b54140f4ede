#pragma once
// The main screen (first version): the player's money, level, tickets and dollars, refreshed every frame, and
// the speed button.
#include <vector>

#include "engine/core/Math.h"
#include "framework/UI.h"

namespace engine {
class Text;
class Button;
}  // namespace engine

class MainUI : public framework::UI {
public:
    std::string Name() const override { return "MainUI"; }
    framework::UILayer Layer() const override { return framework::UILayer::UI_Full; }
    void Open(const framework::UIArgs& args) override;
    void Close(engine::TaskCompletionSource<bool> source) override;
    void BeCovered() override {}
    void DeCovered() override {}

    // One fish-dollar flying from a world point to the dollar counter.
    void ShowFishDoller(engine::Vector3 worldFrom, bool fromScreen);
    int FishDollerShown() const { return fishDollerShown; }
    // World positions of the bar notices now up, for the side arrows.
    std::vector<engine::Vector2> NoticePos;
    void AddNoticePos(float x, float y) { NoticePos.push_back({x, y}); }
    // Removes the first equal entry; nothing when there is none.
    void RemoveNoticePos(float x, float y);

    engine::Text* moneyText = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* ticketText = nullptr;
    engine::Text* dollarText = nullptr;
    engine::Button* speedButton = nullptr;

protected:
    void Awake() override;
    void Update() override;

private:
    void Refresh();
    int fishDollerShown = 0;
};
