#include "screens/FarmLevelUpUI.h"

#include "app/AudioPlayer.h"
#include "app/GameConst.h"
#include "engine/ui/Widgets.h"
#include "framework/UIManager.h"

void FarmLevelUpUI::Awake()
{
    UI::Awake();
    if (closeBtn)
        closeBtn->onClick.AddListener([self = engine::Ref<FarmLevelUpUI>(this)] {
            if (self) self->CloseFarmLevelPanel();
        });
}

void FarmLevelUpUI::Close(engine::TaskCompletionSource<bool> source)
{
    if (auto* audio = AudioPlayer::Instance()) audio->PlayEffect(GameConst::SoundNames::CloseBtn);
    source.SetResult(true);
}

void FarmLevelUpUI::CloseFarmLevelPanel()
{
    if (auto* ui = framework::UIManager::Instance) ui->Hide(Name());
}
