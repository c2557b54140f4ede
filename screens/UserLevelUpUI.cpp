/*
 * Pays out a level-up award once per open, by the close button or by a rewarded video. Open copies
 * the award, fills the texts and clears the claim; the first collect sets the claim, hides the
 * popup, has UserData pay and then plays the effects. The effects step also picks a milestone
 * intro from the user level and starts it by timer, mostly through the main screen. Anything that
 * runs later looks up the main screen or game port again when it fires, and skips its work if
 * there is none.
 */
#include "screens/UserLevelUpUI.h"

#include <algorithm>
#include <memory>

#include "engine/anim/FrameAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/EventCenter.h"
#include "framework/Extensions.h"
#include "framework/UIManager.h"
#include "game/AudioPlayer.h"
#include "game/EntryPort.h"
#include "game/GameConst.h"
#include "game/GameEvents.h"
#include "game/GamePort.h"
#include "game/PlayerPrefs.h"
#include "game/SDKWrapper.h"
#include "model/FishRunner.h"
#include "model/NumberFormatter.h"
#include "model/NumberText.h"
#include "model/Tracker.h"
#include "model/UserData.h"
#include "screens/MainUI.h"
#include "screens/PanelText.h"

namespace {

// Without a runner the user counts as normal, which hides the dollar and ticket parts and leaves
// out the intros of levels 4 and 5.
bool IsSpecialUser()
{
    auto* runner = FishRunner::Instance();
    return runner && runner->IsSpecialUser();
}

void PlaySound(const char* name)
{
    if (auto* audio = AudioPlayer::Instance()) audio->PlayEffect(name);
}

void SetActive(engine::GameObject* object, bool on)
{
    if (object) object->SetActive(on);
}

// The notice, the dollar effect, the slot machine and the gift-card guide are the main screen's.
MainUI* Main()
{
    // Null without a manager, without a main screen, or when the screen under that name has
    // another type; the callers test for it.
    auto* ui = framework::UIManager::Instance;
    return ui ? dynamic_cast<MainUI*>(ui->GetUI(GameConst::MainUI)) : nullptr;
}

}  // namespace

void UserLevelUpUI::Awake()
{
    UI::Awake();
    if (auto* runner = FishRunner::Instance()) userData = runner->userData.get();
    const engine::Ref<UserLevelUpUI> self(this);
    if (closeBtn)
        closeBtn->onClick.AddListener([self] {
            if (self) self->OnCloseBtn();
        });
    if (videoButton)
        videoButton->onClick.AddListener([self] {
            if (self) self->OnVideoBtn();
        });
}

void UserLevelUpUI::Open(const framework::UIArgs& args)
{
    GetGameObject()->SetActive(true);
    // The pointer form of any_cast gives null for empty or different arguments instead of
    // throwing.
    const auto* given = std::any_cast<UserLevelUpArgs>(&args);
    if (!given) {
        // Nothing to pay: the close button only closes, the video pays nothing.
        engine::Log::Error("UserLevelUpUI opened without its award (UserLevelUpArgs)");
        claimed = true;
        ++openCount;
        return;
    }
    award = *given;
    money = award.money;
    dollar = award.dollor;
    ticket = award.ticket;
    claimed = false;
    ++openCount;

    if (moneyText) moneyText->SetText(NumberFormatter::Format(money, 2));
    // The video pays three times: twice more than the close button.
    if (BonusCoinText) BonusCoinText->SetText(NumberFormatter::Format(money * 2, 2));
    if (dollorTextText) dollorTextText->SetText("$ " + PanelText::Decimal(dollar));
    if (TicketTxtObj)
        if (auto* text = TicketTxtObj->GetComponentInChildren<engine::Text>(true))
            text->SetText(NumberText::Int(ticket));

    // All four are hidden first, because the popup may still show the choice of an earlier open,
    // and a normal user sees none of them. A special user gets one pair: dollars when the amount
    // is above 0, otherwise tickets, even if their number is 0.
    SetActive(DollorTxtObj, false);
    SetActive(DollorImageObj, false);
    SetActive(TicketTxtObj, false);
    SetActive(TicketImageObj, false);
    if (IsSpecialUser()) {
        const bool dollars = award.dollor > 0;
        SetActive(DollorTxtObj, dollars);
        SetActive(DollorImageObj, dollars);
        SetActive(TicketTxtObj, !dollars);
        SetActive(TicketImageObj, !dollars);
    }
    Tracker::Track("dial-level-up," + NumberText::Fixed(money, 2));
}

void UserLevelUpUI::OnCloseBtn()
{
    // Hiding comes before the claim test, so a popup that opened without an award, and is
    // therefore already claimed, can still be closed.
    if (auto* ui = framework::UIManager::Instance) ui->Hide(Name());
    if (claimed) return;
    claimed = true;
    // Collecting once gives up the dollars and tickets.
    if (userData) userData->GiveLevelAward(1, 0, 0);
    PlaySound(GameConst::SoundNames::GetCoin);
    PlayCollectEffects(false, false);
    // The amount given up now: another level-up may open this screen again before the notice.
    if (dollar != 0)
        framework::ObjectExtensions::ScheduleOnce(this, 0.8f,
                                                  [this, missed = dollar] { ShowMissedDollarNotice(missed); });
    // Missing user data counts as level 0, so a normal user then gets no interstitial.
    const std::int32_t level = userData ? userData->UserLevel() : 0;
    // The 1.0 passed when no draw is needed cannot win, as it is not below 0.5. A normal user at
    // level 5 gets the interstitial with a draw of 0.3 but not with 0.7; at level 4 the draw does
    // not matter.
    const bool special = IsSpecialUser();
    // The random source is drawn only when the draw decides.
    if (WantsInterstitial(special, level, !special && level >= 5 ? engine::Random::Value() : 1.0f))
        if (auto* sdk = SDKWrapper::Instance()) sdk->ShowInterstitial(1);
}

void UserLevelUpUI::OnVideoBtn()
{
    // The claim stays open while the video runs, so the close button can still collect in the
    // meantime; the later success then finds the claim taken.
    if (claimed) return;
    auto* entry = EntryPort::Current();
    if (!entry) {
        engine::Log::Warning("UserLevelUpUI: no game entry to show the video");
        return;
    }
    const engine::Ref<UserLevelUpUI> self(this);
    const std::uint64_t open = openCount;
    entry->ShowRewardBasedVideo(
        [self, open] {
            // A success that arrives after a collect, or for an earlier open, pays nothing.
            if (self && self->openCount == open) self->OnVideoSuccess();
        },
        IsSpecialUser() ? 12 : 13);
}

void UserLevelUpUI::OnVideoSuccess()
{
    if (claimed) return;
    claimed = true;
    if (auto* ui = framework::UIManager::Instance) ui->Hide(Name());
    if (dollar != 0) Tracker::Track("level-up-dollar," + NumberText::Fixed(dollar, 2));
    if (userData) userData->GiveLevelAward(3, dollar, ticket);
    PlaySound(GameConst::SoundNames::GetCoin);
    // Dollars go before tickets for the effects alone: with 5 dollars and 3 tickets both were paid
    // above, yet just the dollar effect plays.
    if (dollar == 0)
        PlayCollectEffects(false, ticket != 0);
    else
        PlayCollectEffects(true, false);
}

// Both collect paths come here after taking the claim. At most one intro is scheduled: levels 4
// and 5 need a special user, levels 3 and 10 do not. The delays let the collect effects start
// first.
void UserLevelUpUI::PlayCollectEffects(bool playDollarEffect, bool playFishDollarEffect)
{
    const std::int32_t level = userData ? userData->UserLevel() : 0;
    const bool special = IsSpecialUser();
    ShowEffect(playDollarEffect, playFishDollarEffect);
    if (level == 4 && special) {
        framework::ObjectExtensions::ScheduleOnce(this, 2.0f, [this] { OpenSlotMachineIntro(); });
    } else if (level == 5 && special) {
        framework::ObjectExtensions::ScheduleOnce(this, 1.5f, [this] { OpenGiftCardIntro(); });
    } else if (level == 3) {
        engine::Log::Info("老板引导");
        framework::ObjectExtensions::ScheduleOnce(this, 1.5f, [this] { SendBossGuideEvent(); });
    } else if (level == 10) {
        framework::ObjectExtensions::ScheduleOnce(this, 1.5f, [this] { OpenSecondFarmIntro(); });
    }
}

void UserLevelUpUI::ShowEffect(bool playDollarEffect, bool playFishDollarEffect)
{
    GamePort::playCionBoomEffect(0);
    if (playDollarEffect)
        if (MainUI* main = Main()) main->ShowLevelUpDollorEffect();
    if (ticket > 0 && playFishDollarEffect) {
        // The effect is capped at five tickets: 12 won show 5, 3 won show 3. The number is
        // captured by value, so a later open with another award does not change it.
        const std::int32_t count = std::min(award.ticket, 5);
        framework::ObjectExtensions::ScheduleOnce(this, 0.5f, [count] {
            if (auto* mgr = GamePort::Current()) mgr->playFishTicketBoomEffect(count);
        });
    }
}

void UserLevelUpUI::ShowMissedDollarNotice(double missed)
{
    if (MainUI* main = Main()) main->ShowNotCollectDollarNotice(missed);
}

void UserLevelUpUI::SendBossGuideEvent()
{
    framework::EventCenter::Instance().TriggerEvent(std::make_shared<Reach4UpUICloseEvent>(this));
}

void UserLevelUpUI::OpenSlotMachineIntro()
{
    // An unset key reads as 0, so the intro runs until a nonzero value is stored; this method does
    // not store one itself. A stored value stops both the free ticket and the animation.
    if (PlayerPrefs::GetInt(kSlotMachineGuideKey, 0) != 0) return;
    // A first free spin.
    if (userData && userData->Ticket() == 0) userData->Ticket(userData->Ticket() + 1);
    if (MainUI* main = Main()) main->OpenSlotMachineAnim();
}

// The main screen's content runs the second-farm guide from its clip.
void UserLevelUpUI::OpenSecondFarmIntro()
{
    // Needs an Animator on the main screen's own object; without one nothing happens.
    if (MainUI* main = Main())
        if (auto* animator = main->GetGameObject()->GetComponent<engine::Animator>()) animator->SetTrigger("Level10");
}

void UserLevelUpUI::OpenGiftCardIntro()
{
    if (MainUI* main = Main()) main->StartOpenGiftCardUI();
}
