#include "screens/ThankUI.h"

#include "app/AudioPlayer.h"
#include "app/GameConst.h"
#include "engine/ui/Widgets.h"
#include "framework/UIManager.h"

void ThankUI::Awake()
{
    UI::Awake();
    if (thankBtn) thankBtn->onClick.AddListener({this, &ThankUI::OnCloseBtnClick});
}

void ThankUI::Close(engine::TaskCompletionSource<bool> source)
{
    if (auto* audio = AudioPlayer::Instance()) audio->PlayEffect(GameConst::SoundNames::CloseBtn);
    source.SetResult(true);
}

void ThankUI::OnCloseBtnClick()
{
    if (auto* ui = framework::UIManager::Instance) ui->Hide(Name());
}
