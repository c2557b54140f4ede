/*
 * Shows the offline earnings and pays them out. Awake records the layout and wires the buttons,
 * Open stores the award and resets the state for this showing, and both buttons end in
 * CollectReward, with factor 1 for closing and 3 after a video. The claimed flag limits each award
 * to one payment, while the open counter ties video answers to the showing that asked for them.
 */
#include "screens/OfflineRewardUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "framework/UIManager.h"
#include "game/AudioPlayer.h"
#include "game/EntryPort.h"
#include "game/GameConst.h"
#include "game/GamePort.h"
#include "model/FishRunner.h"
#include "model/NumberFormatter.h"
#include "model/NumberText.h"
#include "model/Tracker.h"
#include "model/UserData.h"

namespace {

engine::Vector2 PosOf(const engine::RectTransform* r) { return r ? r->AnchoredPosition() : engine::Vector2{}; }
// Sets the whole position, not just y. Callers start from the recorded placement, so x keeps its
// layout value.
void SetY(engine::RectTransform* r, engine::Vector2 p)
{
    if (r) r->SetAnchoredPosition(p);
}
bool IsSpecial()
{
    FishRunner* runner = FishRunner::Instance();
    return runner && runner->IsSpecialUser();
}

}  // namespace

void OfflineRewardUI::Awake()
{
    UI::Awake();
    if (closeBtn) closeBtn->onClick.AddListener(engine::Callback<void()>(this, &OfflineRewardUI::OnCloseBtn));
    if (videoButton) videoButton->onClick.AddListener(engine::Callback<void()>(this, &OfflineRewardUI::OnVideoBtn));
    // The layout without the ticket row, put back on every open that has none.
    defaults = {PosOf(BgRTF),    PosOf(CloseRTF),    PosOf(TitleRTF),
                PosOf(CoinsRTF), PosOf(VideoBtnRTF), BgRTF ? BgRTF->GetRect().height : 0};
}

void OfflineRewardUI::Place(const Placement& p)
{
    SetY(BgRTF, p.bg);
    if (BgRTF) BgRTF->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, p.bgHeight);
    SetY(CloseRTF, p.close);
    SetY(TitleRTF, p.title);
    SetY(CoinsRTF, p.coins);
    SetY(VideoBtnRTF, p.video);
}

void OfflineRewardUI::Open(const framework::UIArgs& args)
{
    // Cleared before the arguments are checked, so no open inherits a wait from an earlier video.
    waitingForVideo = false;
    const auto* given = std::any_cast<OfflineRewardArgs>(&args);
    if (!given) {
        // Nothing to pay: either button only closes the screen.
        engine::Log::Error("OfflineRewardUI opened without its reward");
        award.reset();
        if (moneyText) moneyText->SetText("0");
        if (TicketTextObj) TicketTextObj->SetActive(false);
        return;
    }
    award = *given;
    claimed = false;
    ++openCount;
    SetButtons(true);
    if (moneyText) moneyText->SetText(NumberFormatter::Format(award->money, 2));
    if (TicketText) TicketText->SetText(std::to_string(award->ticket));
    if (IsSpecial() && award->ticket > 0) {
        // Starts from the recorded layout and changes only the heights that make room for the
        // ticket row.
        Placement p = defaults;
        p.bg.y = 204;
        p.bgHeight = 925;
        p.close.y = -94;
        p.title.y = -222;
        p.coins.y = 78;
        p.video.y = -264;
        Place(p);
        if (TicketTextObj) TicketTextObj->SetActive(true);
    } else {
        // Needed because an earlier open with tickets may have moved the parts.
        Place(defaults);
        if (TicketTextObj) TicketTextObj->SetActive(false);
    }
    Tracker::Track("dial-offline," + NumberText::Fixed(award->money, 2));
}

void OfflineRewardUI::SetButtons(bool on)
{
    // The wait flag mirrors the buttons: MainUI::exitGame reads it through WaitsForVideo and keeps
    // the screen open while they are off.
    waitingForVideo = !on;
    if (closeBtn) closeBtn->SetInteractable(on);
    if (videoButton) videoButton->SetInteractable(on);
}

void OfflineRewardUI::OnCloseBtn() { CollectReward(1); }

void OfflineRewardUI::OnVideoBtn()
{
    EntryPort* entry = EntryPort::Current();
    if (!entry || claimed) return;
    // Both buttons wait for the video: no collect meanwhile, no second request.
    SetButtons(false);
    const std::uint64_t open = openCount;
    engine::Ref<OfflineRewardUI> self(this);
    // An answer counts only if the screen exists, is in the same open and is uncollected. If open
    // 1 times out and is collected, a late success during open 2 compares 2 with 1 and pays
    // nothing.
    auto stillThisOpen = [self, open] { return self && self->openCount == open && !self->claimed; };
    entry->ShowRewardBasedVideo(
        [self, stillThisOpen] {
            if (stillThisOpen()) self->OnVideoSuccess();
        },
        7,
        [self, stillThisOpen] {
            if (stillThisOpen()) self->SetButtons(true);
        });
    // A host that never answers: the buttons come back when the video flow gives up.
    engine::ScheduleOnce(this, 16.0f, [self, stillThisOpen] {
        if (stillThisOpen()) self->SetButtons(true);
    });
}

void OfflineRewardUI::OnVideoSuccess() { CollectReward(3); }

void OfflineRewardUI::CollectReward(std::int32_t k)
{
    if (claimed) return;
    if (!award) {
        if (auto* ui = framework::UIManager::Instance) ui->Hide(Name());
        return;
    }
    // Set before hiding and paying, so a call made again from either finds the award already
    // taken.
    claimed = true;
    // The copy keeps the amounts independent of what hiding does to the screen.
    const OfflineRewardArgs a = *award;
    if (auto* ui = framework::UIManager::Instance) ui->Hide(Name());
    FishRunner* runner = FishRunner::Instance();
    if (!runner) return;
    UserData& user = *runner->userData;
    // With 1000 money, 4 tickets and a factor of 3, a special user receives 3000 money and 12
    // tickets; others receive the money alone.
    user.AddMoney(a.money * k);
    const bool special = runner->IsSpecialUser();
    if (special && a.ticket > 0) {
        user.Ticket(user.Ticket() + k * a.ticket);
        Tracker::Track("get-ticket," + std::to_string(k * a.ticket));
    }
    if (auto* audio = AudioPlayer::Instance()) audio->PlayEffect(GameConst::SoundNames::GetCoin);
    PlayCollectEffects();
    Tracker::Track("get-offline," + std::to_string(k) + "," + (special ? "1" : "0") + "," +
                   std::to_string(k * a.ticket) + "," + NumberText::Fixed(a.money * k, 2));
}

void OfflineRewardUI::PlayCollectEffects()
{
    GamePort::playCionBoomEffect(0);
    if (!award || !IsSpecial() || award->ticket <= 0) return;
    // The burst follows the award's own ticket count, not the multiplied one, and stops at 5. It
    // affects the effect, not the payment.
    const std::int32_t burst = std::min(award->ticket, 5);
    // The screen is already being hidden, so the callback has no owner, captures just the number
    // and looks up the port when it runs.
    engine::ScheduleOnce(nullptr, 0.2f, [burst] {
        if (auto* mgr = GamePort::Current()) mgr->playFishTicketBoomEffect(burst);
    });
}
