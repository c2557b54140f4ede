#include "screens/WelcomeUI.h"

#include "app/GameMgr.h"
#include "app/PlayerPrefs.h"
#include "engine/ui/Widgets.h"
#include "framework/UIManager.h"

void WelcomeUI::Awake()
{
    UI::Awake();
    if (okButton)
        okButton->onClick.AddListener([self = engine::Ref<WelcomeUI>(this)] {
            if (self) self->OnOkClick();
        });
}

void WelcomeUI::Open(const framework::UIArgs&) { GetGameObject()->SetActive(true); }

void WelcomeUI::OnOkClick()
{
    PlayerPrefs::SetInt(kShownKey, 1);
    if (auto* ui = framework::UIManager::Instance) ui->Hide(this);
    if (auto* mgr = GameMgr::Instance()) mgr->GameStartGuide();
}
