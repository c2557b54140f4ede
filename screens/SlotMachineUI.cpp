/*
 * Runs the slot machine screen and the course of a turn. StartSpin draws the prize and pays for
 * it, tickets fly in, and the last arrival calls SpinReels, which hands the drawn symbols to
 * SlotMachine. That calls back TurnEndAgo for the lights and TurnEnd for the prize screen, which
 * does the crediting. onPlay spans the turn, and Update derives the button states from it every
 * frame. count and completeCount track tickets launched and landed against maxCount.
 */
#include "screens/SlotMachineUI.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/anim/FrameAnimation.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "framework/UIManager.h"
#include "game/AudioPlayer.h"
#include "game/GameConst.h"
#include "game/ObjectPool.h"
#include "game/OpenArgs.h"
#include "game/PlayerPrefs.h"
#include "model/FishRunner.h"
#include "model/NumberText.h"
#include "model/Tracker.h"
#include "model/UserData.h"
#include "screens/MainUIRules.h"
#include "screens/SlotMachine.h"
#include "screens/SlotMachineHost.h"

namespace {

// One text of the parts, made in one buffer.
std::string Concat(std::initializer_list<std::string_view> parts)
{
    std::string out;
    for (std::string_view part : parts) out.append(part);
    return out;
}

void Show(engine::Component* c, bool shown)
{
    // Accepts null, so parts that are not set are skipped, and switches the whole game object
    // rather than the component.
    if (c) c->GetGameObject()->SetActive(shown);
}

void SetInteractable(engine::Button* b, bool value)
{
    if (b) b->SetInteractable(value);
}

void Play(engine::SkeletonGraphic* spine, const char* animation, bool loop)
{
    if (spine) spine->SetAnimation(0, animation, loop);
}

}  // namespace

int SlotMachineUI::ItemNameToIndex(const std::string& name)
{
    if (name == DollarAwardLevel::DOLLAR) return 1;
    if (name == DollarAwardLevel::SHELL) return 2;
    if (name == DollarAwardLevel::FISH) return 3;
    // Any name besides the three gives 0, so an unknown symbol still yields a reel target.
    return 0;
}

std::string SlotMachineUI::AwardLogLine(const std::vector<int>& ids, double dollar, double money)
{
    std::string line;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i) line += '/';
        line += std::to_string(ids[i]);
    }
    return Concat({line, "   Dollar:", NumberText::RoundTrip(dollar), "|Money:", NumberText::RoundTrip(money)});
}

void SlotMachineUI::Awake()
{
    UI::Awake();
    if (closeBtn) closeBtn->onClick.AddListener({this, &SlotMachineUI::PlayCloseAnim});
    if (playBtn) playBtn->onClick.AddListener({this, &SlotMachineUI::OnPlayBtn});
    if (cardBtn) cardBtn->onClick.AddListener({this, &SlotMachineUI::OpenExchangeCard});
    if (noTicketButton)
        if (auto* b = noTicketButton->GetComponent<engine::Button>())
            b->onClick.AddListener({this, &SlotMachineUI::OnNoTicketBtn});
    // Both pointers are fetched once and stay null without a runner; Update, the guide and
    // StartSpin then return early, so no turn can begin.
    if (FishRunner* runner = FishRunner::Instance()) {
        userData = runner->userData.get();
        dollarSystem = runner->dollarSystem.get();
    }
}

void SlotMachineUI::Open(const framework::UIArgs&)
{
    GetGameObject()->SetActive(true);
    if (auto* animator = GetGameObject()->GetComponent<engine::Animator>()) animator->SetTrigger("Start");
    // The follow-up waits a fixed 0.8 seconds, not for a signal from the animator, so kAnimSeconds
    // has to match the animation's length.
    engine::ScheduleOnce(this, kAnimSeconds, [this] { OnOpenAnimDone(); });
}

void SlotMachineUI::OnOpenAnimDone()
{
    auto* ui = framework::UIManager::Instance;
    // May stay null; TellMainScreen looks the screen up again when it needs it.
    mainUI = ui ? ui->GetUI(GameConst::MainUI) : nullptr;
    // A turn started during the opening animation keeps running with its buttons locked.
    if (!onPlay) {
        if (playBtnSpine) {
            auto entry = playBtnSpine->SetAnimation(0, "chengseanniu", true);
            if (entry) entry->SetTimeScale(0.5f);
        }
    }
    ShowSlotGuide();
    // Effects left from an earlier showing are removed here, whether or not their own half-second
    // timer has run.
    for (auto& effect : noTicketClickEffectList)
        if (effect) engine::Destroy(effect.Get());
    noTicketClickEffectList.clear();
}

// The guide appears until the first turn or the first close stores 1 under kGuideKey, and only
// when the user can afford a turn, since it would otherwise point to something that cannot be
// done.
void SlotMachineUI::ShowSlotGuide()
{
    if (PlayerPrefs::GetInt(kGuideKey, 0) == 1 || !SlotMachineGuide || !userData || !dollarSystem) return;
    if (userData->Ticket() >= dollarSystem->TicketPrice()) {
        SlotMachineGuide->GetGameObject()->SetActive(true);
        SlotMachineGuide->Play();
    }
}

void SlotMachineUI::Update()
{
    if (!userData || !dollarSystem) return;
    const int price = dollarSystem->TicketPrice();
    // Texts are rewritten every frame, so a change of balance or price made elsewhere shows
    // without any notification.
    if (dollarText) dollarText->SetText(MainUIRules::DollarText(userData->Dollar()));
    if (currentCountText) currentCountText->SetText(MainUIRules::TicketText(userData->Ticket()));
    if (needCountText) needCountText->SetText(std::to_string(price));
    if (noTickBtnNeedCountText) noTickBtnNeedCountText->SetText(std::to_string(price));
    if (onPlay) {
        SetInteractable(playBtn, false);
        Show(playBtnSpine, false);
        SetInteractable(cardBtn, false);
        SetInteractable(closeBtn, false);
    } else {
        // Holding exactly the price is enough: at a price of 10, ten tickets show the play button
        // and nine show noTicketButton in its place.
        const bool shortOfTickets = userData->Ticket() < price;
        SetInteractable(playBtn, !shortOfTickets);
        Show(playBtn, !shortOfTickets);
        Show(playBtnSpine, !shortOfTickets);
        if (noTicketButton) noTicketButton->SetActive(shortOfTickets);
        SetInteractable(cardBtn, true);
        SetInteractable(closeBtn, true);
    }
    // All tickets are launched. The cancel has to go with the reset, because OnTicketTimer holds
    // back only while count has reached maxCount and would otherwise launch a second batch.
    if (count >= maxCount) {
        count = 0;
        timer.Cancel();
    }
}

void SlotMachineUI::SpawnNoTicketEffect()
{
    // Drops handles whose object is already gone, so that they do not take up one of the five
    // places.
    std::erase_if(noTicketClickEffectList, [](const engine::Ref<engine::GameObject>& e) { return !e; });
    if (!noTicketClickEffect || noTicketClickEffectList.size() >= std::size_t(kMaxNoTicketEffects)) return;
    engine::GameObject* effect = GetWorld()->Instantiate(*noTicketClickEffect, GetGameObject());
    effect->SetActive(true);
    engine::Ref<engine::GameObject> handle(effect);
    noTicketClickEffectList.push_back(handle);
    // The handle is tested again because the effect can be destroyed within the half second, for
    // example by OnOpenAnimDone.
    engine::ScheduleOnce(this, 0.5f, [this, handle] {
        std::erase(noTicketClickEffectList, handle);
        if (handle) engine::Destroy(handle.Get());
    });
}

void SlotMachineUI::OpenExchangeCard()
{
    if (auto* ui = framework::UIManager::Instance) ui->Open(GameConst::ExchangeCardUI);
}

void SlotMachineUI::PlayCloseAnim()
{
    // Closing is refused during a turn; otherwise the screen could go away between payment and
    // prize.
    if (onPlay) return;
    if (auto* animator = GetGameObject()->GetComponent<engine::Animator>()) animator->SetTrigger("Close");
    // Closing counts as having seen the guide, even if no turn was played.
    PlayerPrefs::SetInt(kGuideKey, 1);
    PlayerPrefs::Save();
    if (SlotMachineGuide) SlotMachineGuide->GetGameObject()->SetActive(false);
    engine::ScheduleOnce(this, kAnimSeconds, [this] { HideAfterCloseAnim(); });
}

void SlotMachineUI::HideAfterCloseAnim()
{
    TellMainScreen(false);
    if (auto* ui = framework::UIManager::Instance) ui->Hide(Name());
}

void SlotMachineUI::Close(engine::TaskCompletionSource<bool> source)
{
    // Every way of hiding the machine frees the main screen to open it again.
    TellMainScreen(false);
    if (auto* audio = AudioPlayer::Instance()) audio->PlayEffect(GameConst::SoundNames::CloseBtn);
    // Whoever holds the source waits for this result, so every path through Close has to set it.
    source.SetResult(true);
}

void SlotMachineUI::TellMainScreen(bool open)
{
    UI* main = mainUI.Get();
    // The stored reference is empty if the machine closes before its opening animation is over, or
    // if the main screen has since been destroyed.
    if (!main)
        if (auto* ui = framework::UIManager::Instance) main = ui->GetUI(GameConst::MainUI);
    // A dynamic_cast of null gives null, so a missing main screen and one that is not a host both
    // end in the log entry.
    if (auto* host = dynamic_cast<SlotMachineHost*>(main))
        host->SetSlotMachinIsOpen(open);
    else
        engine::Log::Error("slot machine: the main screen cannot be told that the machine closed");
}

// ---- a turn ----

void SlotMachineUI::StartSpin()
{
    // One turn at a time, and only when the tickets pay for it: the prize is drawn before the reels move.
    if (onPlay || !userData || !dollarSystem) return;
    // A price of zero or less is refused as well, so no turn is free.
    if (userData->Ticket() < dollarSystem->TicketPrice() || dollarSystem->TicketPrice() <= 0) return;
    if (SlotMachineGuide) SlotMachineGuide->GetGameObject()->SetActive(false);
    PlayerPrefs::SetInt(kGuideKey, 1);
    PlayerPrefs::Save();
    // Goes up before anything is drawn or paid and comes down in TurnEnd; in between, another
    // press on play or close has no effect.
    onPlay = true;
    award = dollarSystem->GetAward();
    dollarSystem->PayTicket();
    StartTicketFlight(dollarSystem->TicketPrice());
}

// For n = 3 the timer launches three tickets, one per call, and the reels start on the third
// arrival. All three counters are set before the timer can fire.
void SlotMachineUI::StartTicketFlight(int n)
{
    count = 0;
    maxCount = n;
    completeCount = 0;
    if (n <= 0) {
        // Nothing to fly: the reels start at once instead of never.
        SpinReels();
        return;
    }
    timer.Cancel();
    timer = engine::Schedule(
        this, 0.0f, [this] { OnTicketTimer(); }, nullptr, true);
}

void SlotMachineUI::OnTicketTimer()
{
    // Further ticks do nothing until Update cancels the timer.
    if (count >= maxCount) return;
    FlyTicket();
    ++count;
}

// Every way out must lead to one OnTicketArrived, with or without a ticket. A ticket that is never
// counted would keep completeCount below maxCount, the reels would not start and onPlay would stay
// set.
void SlotMachineUI::FlyTicket()
{
    engine::GameObject* ticket = nullptr;
    try {
        ticket = Tools::GetPrefabObj("SlotTicket");
    } catch (const std::exception& e) {
        // A missing ticket picture must not stop the turn.
        engine::Log::Error(e.what());
        OnTicketArrived(nullptr);
        return;
    }
    engine::GameObject* parent = GetGameObject()->GetChild(0);
    ticket->SetParent(parent ? parent : GetGameObject(), false);
    ticket->SetActive(true);
    const engine::Vector3 from = FishTicket ? FishTicket->LocalPosition() : engine::Vector3{0, 0, 0};
    engine::Transform* t = ticket->GetTransform();
    // Position and scale are set anew, as a ticket handed back to the pool keeps the values of its
    // last flight.
    t->SetLocalPosition(from);
    t->SetLocalScale({1, 1, 1});
    const engine::Vector3 scatter = Tools::RandomCricle(from, 200);
    auto* rect = dynamic_cast<engine::RectTransform*>(t);
    // Without a RectTransform there is nothing to animate, so the ticket counts as landed at once.
    if (!rect) {
        OnTicketArrived(ticket);
        return;
    }
    engine::Ref<engine::GameObject> handle(ticket);
    // Up to 0.4 s the ticket moves out to its scatter point and grows to 1.3; from 0.4 to 0.9 s it
    // drops into the slot and shrinks back to 1; then it reports its arrival. The handle may be
    // empty by then, and the arrival still counts.
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::AnchorPos(rect, {scatter.x, scatter.y}, 0.4f).SetEase(engine::Ease::OutCubic))
        .Join(engine::Tweens::Scale(t, 1.3f, 0.4f))
        .Append(engine::Tweens::AnchorPos(rect, {kTicketSlotX, kTicketSlotY}, 0.5f).SetEase(engine::Ease::InCubic))
        .Insert(0.4f, engine::Tweens::Scale(t, 1.0f, 0.5f))
        .AppendCallback([this, handle] { OnTicketArrived(handle.Get()); })
        .SetTarget(this);
}

void SlotMachineUI::OnTicketArrived(engine::GameObject* ticket)
{
    if (ticket)
        if (auto* pool = ObjectPool::Instance()) pool->Set("SlotTicket", ticket);
    ++completeCount;
    if (completeCount >= maxCount) {
        SpinReels();
        completeCount = 0;
    }
}

void SlotMachineUI::SpinReels()
{
    if (SpineRocker) Play(SpineRocker, "bashou", false);
    Show(SpineLight2, true);
    Play(SpineLight2, "deng2", true);
    Show(SpineLight1, false);
    awardShowID.clear();
    for (const std::string& item : award.showItems) awardShowID.push_back(ItemNameToIndex(item));
    engine::Log::Info(AwardLogLine(awardShowID, award.dollar, award.money));
    if (slotMachine) {
        // The reels take the first three symbols in order, so award.showItems must hold at least
        // three names.
        slotMachine->PlayGame(awardShowID[0], awardShowID[1], awardShowID[2]);
    } else {
        engine::Log::Error("slot machine: no reels; the prize is shown at once");
        // Stands in for the callback of the reels; without it the turn would not end and the
        // buttons would stay locked.
        engine::ScheduleOnce(this, 1.0f, [this] { TurnEnd(); });
    }
    // Three equal symbols, such as 2, 2, 2, earn the ribbon. The flag only notes this; EndLights
    // plays it once the reels are near their stop.
    if (awardShowID[0] == awardShowID[1] && awardShowID[1] == awardShowID[2]) PlayColourBar = true;
    awardShowID.clear();
    // Records what was drawn, not what is collected: a dollar prize later given up is tracked here
    // all the same.
    Tracker::Track(
        Concat({"use-slot-machine,", NumberText::Fixed(award.dollar, 2), ",", NumberText::Fixed(award.money, 2)}));
}

void SlotMachineUI::TurnEndAgo()
{
    // Light 1 comes on while light 2 keeps looping for one more second, until EndLights switches
    // light 2 off.
    Show(SpineLight1, true);
    Play(SpineLight1, "deng1", false);
    engine::ScheduleOnce(this, 1.0f, [this] { EndLights(); });
}

void SlotMachineUI::EndLights()
{
    Show(SpineLight2, false);
    if (PlayColourBar && ColourBar) {
        Play(ColourBar, "caidai", false);
        ColourBar->State().Complete.Add({this, &SlotMachineUI::OnColourBarCompleteEntry});
        // Cleared at once, so that a further EndLights in the same turn does not start the ribbon
        // again.
        PlayColourBar = false;
    }
}

void SlotMachineUI::OnColourBarCompleteEntry(engine::TrackEntry&) { OnColourBarComplete(); }

void SlotMachineUI::OnColourBarComplete() { Play(ColourBar, "caidaimoren", false); }

void SlotMachineUI::TurnEnd()
{
    auto* ui = framework::UIManager::Instance;
    if (ui) {
        // Only one kind is handed on, and dollars come first: with both amounts above zero the
        // money is not shown. With neither, the prize screen still opens, without a kind and with
        // 0.
        if (award.dollar > 0)
            ui->Open(GameConst::SlotMachineAwardUI, SlotMachineAwardArgs(std::string("dollar"), award.dollar));
        else if (award.money > 0)
            ui->Open(GameConst::SlotMachineAwardUI, SlotMachineAwardArgs(std::string("money"), award.money));
        else
            ui->Open(GameConst::SlotMachineAwardUI, SlotMachineAwardArgs(std::nullopt, 0));
    }
    // Outside the test for the manager, so the buttons come back even when no prize screen could
    // be opened.
    onPlay = false;
}
