/*
 * Shows one prize and pays it into the user's balance by one of two paths, the close button or a
 * rewarded video. Open stores the kind and amount, clears claimed and raises the opening number;
 * whichever path finishes first sets claimed, which shuts out the other. The video answer comes
 * later through a callback, so it carries the opening number it was started under. Both paths ask
 * for the screen to be hidden before they pay.
 */
#include "screens/SlotMachineAwardUI.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/UIManager.h"
#include "game/AudioPlayer.h"
#include "game/EntryPort.h"
#include "game/GameConst.h"
#include "game/GamePort.h"
#include "game/OpenArgs.h"
#include "model/FishRunner.h"
#include "model/NumberFormatter.h"
#include "model/NumberText.h"
#include "model/Tracker.h"
#include "model/UserData.h"

namespace {

// One text of the parts, made in one buffer.
std::string Concat(std::initializer_list<std::string_view> parts)
{
    std::string out;
    for (std::string_view part : parts) out.append(part);
    return out;
}

UserData* User()
{
    // Null without a runner; callers then pay nothing.
    FishRunner* runner = FishRunner::Instance();
    return runner ? runner->userData.get() : nullptr;
}

void PlayEffect(const char* name)
{
    if (auto* audio = AudioPlayer::Instance()) audio->PlayEffect(name);
}

}  // namespace

void SlotMachineAwardUI::Awake()
{
    UI::Awake();
    if (closeBtn) closeBtn->onClick.AddListener({this, &SlotMachineAwardUI::OnCloseBtn});
    if (videoButton) videoButton->onClick.AddListener({this, &SlotMachineAwardUI::OnVideoBtn});
    auto* ui = framework::UIManager::Instance;
    // The effect hangs under the tips layer, not under this screen, because GrantAward plays it
    // after the screen has been told to hide. If the layer or the child is absent, dollars are
    // still paid, just without the effect.
    engine::GameObject* effect =
        ui && ui->tipsLayer() ? ui->tipsLayer()->GetGameObject()->FindChild("dollerEffect") : nullptr;
    dollerEffect = effect ? effect->GetTransform() : nullptr;
}

void SlotMachineAwardUI::Open(const framework::UIArgs& args)
{
    GetGameObject()->SetActive(true);
    // A new number makes a video callback from an earlier prize recognisable, which claimed alone
    // could not do once it is cleared here.
    ++opening;
    claimed = false;
    // Closing is locked for two seconds, one of delay and one of fading in, so that a dollar prize
    // is not given up by a hasty press.
    if (closeBtn) closeBtn->SetInteractable(false);
    if (closeImage) {
        closeImage->color = engine::Color{1, 1, 1, 0};
        engine::Tweens::Color(closeImage, engine::Color::White(), 1.0f)
            .SetDelay(1.0f)
            .SetTarget(this)
            .OnComplete([this] { OnCloseFadeInDone(); });
    } else {
        // With no image there is no fade to end, so the button is unlocked here or it would stay
        // locked.
        OnCloseFadeInDone();
    }
    // The pointer form of any_cast gives null for arguments of another type instead of throwing.
    const auto* award = std::any_cast<SlotMachineAwardArgs>(&args);
    if (!award) engine::Log::Error("SlotMachineAwardUI opened without its prize; it shows none");
    // An empty kind matches neither "dollar" nor "money": the text is blank and nothing is paid.
    iconType = award && award->showtype ? *award->showtype : std::string();
    addNum = award ? award->showNum : 0;
    much = 1;
    if (Doller) Doller->SetActive(false);
    if (Money) Money->SetActive(false);
    ShowAward(iconType, addNum);
}

void SlotMachineAwardUI::OnCloseFadeInDone()
{
    if (closeBtn) closeBtn->SetInteractable(true);
}

// addMuchObj is shown for money and hidden for dollars, in step with GrantAward, where much
// multiplies money alone.
void SlotMachineAwardUI::ShowAward(const std::string& iconName, double num)
{
    if (iconName == "dollar") {
        if (Doller) Doller->SetActive(true);
        if (addMuchObj) addMuchObj->SetActive(false);
        if (showNumText) showNumText->SetText(Concat({"$", NumberText::Fixed(num, 2)}));
    } else if (iconName == "money") {
        if (Money) Money->SetActive(true);
        if (addMuchObj) addMuchObj->SetActive(true);
        if (showNumText) showNumText->SetText(NumberFormatter::Format(num, 2));
    } else if (showNumText) {
        showNumText->SetText("");
    }
}

void SlotMachineAwardUI::OnCloseBtn()
{
    if (claimed) return;
    claimed = true;
    if (auto* ui = framework::UIManager::Instance) ui->Hide(Name());
    // Pays the single amount directly instead of through GrantAward, which would pay out dollars
    // too.
    if (iconType == "money")
        if (UserData* user = User()) user->AddMoney(addNum);
    PlayEffect(GameConst::SoundNames::GetCoin);
    if (iconType == "money") GamePort::playCionBoomEffect(0.75f);
}

// Leaves claimed unset while the video runs, so the prize can still be taken by closing;
// OnVideoSuccess then finds it claimed.
void SlotMachineAwardUI::OnVideoBtn()
{
    if (claimed) return;
    EntryPort* entry = EntryPort::Current();
    if (!entry) {
        engine::Log::Error("no rewarded video without the game entry");
        return;
    }
    engine::Ref<SlotMachineAwardUI> self(this);
    // Copied now, since the member moves on with the next Open.
    const std::uint64_t forOpening = opening;
    entry->ShowRewardBasedVideo(
        [self, forOpening] {
            if (self) self->OnVideoSuccess(forOpening);
        },
        kVideoPoint);
}

void SlotMachineAwardUI::OnVideoSuccess(std::uint64_t forOpening)
{
    // A video that ends after the prize was taken (or for an earlier prize) pays nothing.
    if (claimed || forOpening != opening) return;
    claimed = true;
    if (auto* ui = framework::UIManager::Instance) ui->Hide(Name());
    // Open set much to 1, so it becomes 3 here: money 200 pays 600, while a dollar prize of 0.5
    // still pays 0.5.
    much *= 3;
    GrantAward(iconType, addNum);
    PlayEffect(GameConst::SoundNames::GetCoin);
}

void SlotMachineAwardUI::GrantAward(const std::string& iconName, double num)
{
    UserData* user = User();
    if (!user) return;
    if (iconName == "dollar") {
        user->Dollar(user->Dollar() + num);
        Tracker::Track(Concat({"get-dollar,", NumberText::Fixed(num, 2)}));
        if (dollerEffect)
            if (auto* particles = dollerEffect->GetGameObject()->GetComponent<engine::ParticleSystem>())
                particles->Play();
    } else if (iconName == "money") {
        user->AddMoney(much * num);
        GamePort::playCionBoomEffect(0.75f);
    }
}
