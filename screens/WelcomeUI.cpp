/*
 * Shows the page whose index equals clickCount; each click raises the count and redraws, and once
 * the count passes the last page the welcome is recorded, the tutorial started and the popup
 * hidden.
 */
#include "screens/WelcomeUI.h"

#include "engine/ui/Widgets.h"
#include "framework/UIManager.h"
#include "game/CameraTarget.h"
#include "game/GamePort.h"
#include "game/PlayerPrefs.h"

void WelcomeUI::Awake()
{
    UI::Awake();
    if (ClickBtn) ClickBtn->onClick.AddListener({this, &WelcomeUI::OnClickBtn});
}

void WelcomeUI::Open(const framework::UIArgs&)
{
    GetGameObject()->SetActive(true);
    CameraTarget::JumpTo(0);
    ShowDialog();
}

void WelcomeUI::OnClickBtn()
{
    ++clickCount;
    ShowDialog();
}

void WelcomeUI::ShowDialog()
{
    for (std::size_t i = 0; i < Dialogs.size(); ++i)
        if (Dialogs[i]) Dialogs[i]->SetActive(static_cast<int>(i) == clickCount);
    // With 3 pages, counts 0 to 2 show a page and 3 ends the welcome; an empty list ends it on
    // opening.
    if (clickCount < static_cast<int>(Dialogs.size())) return;
    // A second click on the last page while it fades out must not start the tutorial twice.
    if (!finished) {
        finished = true;
        PlayerPrefs::SetInt(kWelcomeGuideKey, 1);
        PlayerPrefs::Save();
        if (auto* mgr = GamePort::Current()) mgr->GameStartGuide();
    }
    if (auto* ui = framework::UIManager::Instance) ui->Hide(Name());
}
