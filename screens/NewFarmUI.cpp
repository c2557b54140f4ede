#include "screens/NewFarmUI.h"

#include "app/AudioPlayer.h"
#include "app/GameConst.h"
#include "engine/ui/Widgets.h"
#include "framework/UIManager.h"

void NewFarmUI::Awake()
{
    UI::Awake();
    if (closeBtn)
        closeBtn->onClick.AddListener([self = engine::Ref<NewFarmUI>(this)] {
            if (self) self->OnCloseBtnClick();
        });
}

void NewFarmUI::Close(engine::TaskCompletionSource<bool> source)
{
    if (auto* audio = AudioPlayer::Instance()) audio->PlayEffect(GameConst::SoundNames::CloseBtn);
    source.SetResult(true);
}

void NewFarmUI::OnCloseBtnClick()
{
    if (auto* ui = framework::UIManager::Instance) ui->Hide(Name());
}
