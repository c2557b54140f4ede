#pragma once
// The rating dialog: one to five stars; five lead to the store page, fewer to the thank-you dialog. Rating is
// stored; closing stores nothing, so the dialog may be offered again in a later run.
#include <string>
#include <vector>

#include "framework/Popup.h"
#include "screens/CloseSound.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

class HighPraiseUI : public framework::Popup {
public:
    HighPraiseUI() : Popup("HighPraiseUI", framework::UILayer::UI_Popup, PlayCloseSound) {}
    void Open(const framework::UIArgs& args) override;

    engine::Button* closeBtn = nullptr;
    engine::Image* closeImage = nullptr;
    engine::Button* rateBtn = nullptr;
    std::vector<engine::Button*> starBtn;
    std::vector<engine::GameObject*> stars;
    int scoreNum = 0;

    // Stars above four (index 4) go to the store page.
    static bool OpensStorePage(int starIndex) { return starIndex > 3; }

    void SelectStar(int num);
    void OnRateClick();
    void OnPraiseCloseClick();

protected:
    void Awake() override;

private:
    void EnableCloseBtn();
};
