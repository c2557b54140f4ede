/*
 * Start-up runs through InitializeComplete: GetUserData connects storage and sets Runner, then
 * StartGame makes a farm per field, links the screens and sets gameStarted last. From then on
 * Update moves the model, loads farms whose fields open later and follows the camera. Farms,
 * camera-driven selection and taps share the farm number, which is the key of allFarms and one
 * more than the field's index. Farms are held by checked handles, so an entry may outlive its
 * object.
 */
#include "app/GameMgr.h"

#include <charconv>
#include <set>

#include "app/ConfigSource.h"
#include "app/CurrentFarmSelector.h"
#include "app/OldUserData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventCenter.h"
#include "framework/UIManager.h"
#include "game/AudioPlayer.h"
#include "game/CameraTarget.h"
#include "game/FarmLink.h"
#include "game/GameAssets.h"
#include "game/GameConst.h"
#include "game/GameEvents.h"
#include "game/LocalStorageMgr.h"
#include "game/ObjectPool.h"
#include "game/PlayerPrefs.h"
#include "game/SDKWrapper.h"
#include "model/FishRunner.h"
#include "model/LocalData.h"
#include "model/Tracker.h"
#include "scene/Farm.h"
#include "scene/MoneyCaseUIEffect.h"
#include "screens/MainUI.h"
#include "screens/MaskUI.h"

namespace {

// The farm scene and the screens reach the game manager through its port, from the moment the manager is part
// of the program (before any world exists).
[[maybe_unused]] const bool portInstalled =
    (GamePort::SetProvider([]() -> GamePort* { return GameMgr::Instance(); }), true);

// Null when there is no screen manager, so callers test the result before use.
framework::UIManager* Screens() { return framework::UIManager::Instance; }

// "f3" gives 3; nullopt when what is left is not a whole number.
std::optional<std::int32_t> FarmIdOf(const std::string& fieldId)
{
    // Drops every 'f' wherever it stands. "f" leaves nothing, "f3a" stops before the end and a
    // number too large for 32 bits sets ec; all three give nullopt.
    std::string digits;
    for (char c : fieldId)
        if (c != 'f') digits += c;
    std::int32_t id = 0;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (ec != std::errc() || p != digits.data() + digits.size() || digits.empty()) return std::nullopt;
    return id;
}

}  // namespace

GameMgr::~GameMgr() { timer.Cancel(); }

Farm* GameMgr::currentFarm() const { return currentFarm_.Get(); }

std::vector<FarmPort*> GameMgr::Farms() const
{
    // Ordered by farm number, as the map is; entries whose farm was destroyed are skipped.
    std::vector<FarmPort*> farms;
    for (auto& [id, farm] : allFarms)
        if (Farm* f = farm.Get()) farms.push_back(f);
    return farms;
}

int GameMgr::FarmCount() const
{
    // Counts living farms only, so it can be lower than allFarms.size(), which Update uses to find
    // the next field.
    int n = 0;
    for (auto& [id, farm] : allFarms)
        if (farm) ++n;
    return n;
}

// ---- start-up ----

engine::Task<> GameMgr::InitializeComplete(bool editorBlack)
{
    // Covers the data, the configuration and StartGame, so an exception from any of them ends in
    // one report. onGameStarted runs outside the block: what it throws is not taken for a failed
    // start.
    try {
        co_await GetUserData();
        if (engine::Application::IsEditor() && Runner) Runner->IsSpecialUser(editorBlack);
        StartGame();
    } catch (...) {
        startupError = engine::Log::Describe(std::current_exception());
        if (onStartupFailed)
            onStartupFailed(startupError);
        else
            engine::Log::Error("start-up failed: " + startupError);
        co_return;
    }
    if (onGameStarted) onGameStarted();
}

engine::Task<> GameMgr::GetUserData()
{
    // The hooks come first so that later steps which go through LocalData already reach
    // PlayerPrefs.
    LocalData::LocalGetter = [](const std::string& key, const std::string& def) {
        return PlayerPrefs::GetText(key, def);
    };
    LocalData::LocalSetter = [](const std::string& key, const std::string& value) {
        PlayerPrefs::SetString(key, value);
    };
    LocalData::Save = [] { PlayerPrefs::Save(); };

    // Runs before the model is built, and is given a test for keys that PlayerPrefs already holds.
    OldUserDataMigration::Run(engine::Paths::PersistentDataPath() / OldUserDataMigration::kFileName,
                              [](const std::string& key) { return PlayerPrefs::HasKey(key); });

    SDKWrapper* sdk = SDKWrapper::Instance();
    // Without an SDK the flag counts as closed and the bundled configuration is used.
    const bool online = sdk && sdk->IsTestFlagOpen("online_config");
    if (!online) {
        const std::string text = GameAssets::Text("config", "config");
        // Runner keeps only the address of what Build returns; this class does not own or delete
        // the model.
        Runner = &ConfigSource::Build(text, "the bundle \"config\"");
    } else {
        // A failed download throws through here to InitializeComplete; there is no fallback to the
        // bundled text.
        const std::string text = co_await DownloadOnlineConfig();
        Runner = &ConfigSource::Build(text, ConfigSource::DownloadUrl(configServer));
    }
}

engine::Task<std::string> GameMgr::DownloadOnlineConfig()
{
    if (!http) throw ConfigLoadError("configuration download failed: no HTTP client in this run");
    return ConfigSource::Download(*http, ConfigSource::DownloadUrl(configServer));
}

void GameMgr::LinkFarmsToScreens()
{
    // The farm callbacks look up the current farm when they are called, not now, so they act on
    // the farm shown at that moment and do nothing when there is none.
    FarmLink& link = FarmLink::Current();
    link.cameraTo = [](float worldX) { CameraTarget::JumpTo(worldX); };
    // The game manager outlives the screens' clicks; the handle still guards a torn-down scene.
    link.onSpeedUp = [self = engine::Ref<GameMgr>(this)] {
        if (Farm* farm = self ? self->currentFarm() : nullptr) farm->OnSpeedUp();
    };
    link.playFishGoldBoom = [self = engine::Ref<GameMgr>(this)] {
        if (Farm* farm = self ? self->currentFarm() : nullptr) farm->PlayFishGoldBoomEffect();
    };
    // Shared by the play and stop callbacks. A null pack is passed over silently, while a pack
    // without the component is logged.
    auto moneyCase = [](engine::RectTransform* goldPack) -> MoneyCaseUIEffect* {
        if (!goldPack) return nullptr;
        auto* effect = goldPack->GetGameObject()->GetComponent<MoneyCaseUIEffect>();
        if (!effect) engine::Log::Error("the gold pack has no MoneyCaseUIEffect: the money case does not fly");
        return effect;
    };
    link.playMoneyCaseEffect = [moneyCase](engine::RectTransform* goldPack) {
        if (auto* effect = moneyCase(goldPack)) effect->PlayEffect(goldPack);
    };
    link.stopMoneyCaseEffect = [moneyCase](engine::RectTransform* goldPack) {
        if (auto* effect = moneyCase(goldPack)) effect->StopEffect(goldPack);
    };
}

void GameMgr::StartGame()
{
    // GetUserData must have finished, since Runner is dereferenced without a test.
    FishRunner& runner = *Runner;
    // Looked up before the farms fill the scene: a manager's first lookup walks every object in it, later ones
    // are remembered.
    if (auto* settings = LocalStorageMgr::Instance(); settings && settings->MusicSetting()) AudioPlayer::Instance();
    for (std::int32_t i = 0; i < runner.fields.Count(); ++i) {
        FishField* field = runner.fields.At(i);
        const auto id = FarmIdOf(field->ID);
        // One unusable field name costs only its own farm; the remaining fields are still loaded.
        if (!id) {
            engine::Log::Error("field \"" + field->ID + "\" has no farm number: no farm is shown for it");
            continue;
        }
        if (Farm* farm = LoadFarmAndShow(*id)) farm->SetField(field);
    }
    // Null if farm 1 could not be made; UpdateCurrentFarm can then still choose one by camera
    // position.
    currentFarm_ = GetFarm(1);
    // Linked before the main screen opens, so that the screen finds the callbacks set.
    LinkFarmsToScreens();
    if (auto* ui = Screens()) ui->Open(GameConst::MainUI);
    if (auto* settings = LocalStorageMgr::Instance(); settings && settings->MusicSetting())
        if (auto* audio = AudioPlayer::Instance()) audio->PlayMusic();
    // The stored vibration switch holds from the start, not only once the settings were opened.
    if (auto* settings = LocalStorageMgr::Instance())
        if (SDKWrapper* sdk = SDKWrapper::Instance()) sdk->VibrationOn(settings->VibrationSetting());
    Tracker::Prepare();
    runner.buffs->superMan->onBuffStateChange.Add([this](Buff&) { OnSuperManStateChange(); });
    if (auto* cameraObject = engine::GameObject::FindActive("Main Camera"))
        mainCamera_ = cameraObject->GetComponent<engine::Camera>();
    if (!mainCamera_) engine::Log::Error("no \"Main Camera\" in the scene: taps on the farms are not routed");
    if (SDKWrapper* sdk = SDKWrapper::Instance()) {
        sdk->GetTestFlag();
        // Either condition is enough. When neither holds nothing is called, so a value set in the
        // editor by InitializeComplete stays.
        if (sdk->IsTestFlagOpen("dollar") || sdk->AppsFlyerStatus == 1) runner.IsSpecialUser(true);
        sdk->showRewardVideoLoadingHandler = [self = engine::Ref<GameMgr>(this)] {
            if (self) self->ShowRewardVideoMask();
        };
        sdk->hideRewardVideoLoadingHandler = [self = engine::Ref<GameMgr>(this)] {
            if (self) self->HideRewardVideoMask();
        };
    }
    // Set last: Update, taps and the speed button test it, so an exception further up leaves the
    // model unticked.
    gameStarted = true;
}

Farm* GameMgr::LoadFarmAndShow(std::int32_t farmId)
{
    const std::string name = "FishFarm" + std::to_string(farmId);
    engine::GameObject* go = nullptr;
    // A template that cannot be made becomes a log line and null, so it does not end start-up or
    // the frame.
    try {
        go = GameAssets::Instantiate("prefab", name);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return nullptr;
    }
    Farm* farm = go->GetComponent<Farm>();
    if (!farm) {
        engine::Log::Error("template \"" + name + "\" has no Farm component");
        return nullptr;
    }
    go->SetActive(true);
    // Farms stand in a row along x: farm 1 at 0, farm 3 at twice Farm_Distance.
    go->GetTransform()->SetPosition({static_cast<float>(farmId - 1) * Farm_Distance, 0, 0});
    RegisterFarm(farm);
    return farm;
}

void GameMgr::RegisterFarm(FarmPort* port)
{
    // Every farm port is a scene farm; anything else has no place among the farms.
    auto* farm = dynamic_cast<Farm*>(port);
    if (!farm) return;
    // Compares the objects rather than the keys, so registering the same farm again changes
    // nothing. A different farm with a number already in use replaces that entry.
    for (auto& [id, held] : allFarms)
        if (held.Get() == farm) return;
    allFarms[farm->farmId()] = farm;
}

std::int32_t GameMgr::GetMaxUnlockFarmID(std::int32_t id)
{
    // Keeps a running maximum: with 3 stored, passing 2 returns 3 and passing 4 stores and returns
    // 4.
    if (MaxFarmID < id) MaxFarmID = id;
    return MaxFarmID;
}

Farm* GameMgr::GetFarm(std::int32_t farmId) const
{
    // An unknown number and a destroyed farm both give null.
    auto it = allFarms.find(farmId);
    return it == allFarms.end() ? nullptr : it->second.Get();
}

bool GameMgr::RemoveFarm(Farm* farm)
{
    if (!farm) return false;
    // Only the map entry goes; the farm object is not destroyed here. The smaller map also changes
    // which field Update looks at next.
    auto it = allFarms.find(farm->farmId());
    if (it == allFarms.end()) return false;
    allFarms.erase(it);
    return true;
}

// ---- the frame ----

void GameMgr::Update()
{
    // An exception from an event handler is logged here, so the rest of the frame still runs.
    try {
        framework::EventCenter::Instance().BoardcastEvent(framework::BoardcastType::PieceType);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("game event: ") + e.what());
    }

    if (Runner && gameStarted) {
        const float dt = engine::Time::DeltaTime();
        const ConstValue& cv = *Runner->constValue;
        // Stepped before the tick, so the model gets this frame's speed-up.
        speed.Step(dt, cv.TouchQuickKeepTime, cv.TouchQuickDownTime);
        Runner->Tick(static_cast<double>(dt), static_cast<double>(speed.speedUp()));

        // With 3 entries the next candidate is field index 3, which is farm 4. At most one farm is
        // added per frame, and only once its field is open.
        const int loaded = static_cast<int>(allFarms.size());
        if (loaded < Runner->fields.Count() && Runner->fields.At(loaded)->isOpen && !GetFarm(loaded + 1)) {
            // A farm whose template cannot be made is tried once, not every frame.
            if (!failedFarmIds.count(loaded + 1)) {
                if (Farm* farm = LoadFarmAndShow(loaded + 1))
                    farm->SetField(Runner->fields.At(static_cast<std::int32_t>(allFarms.size()) - 1));
                else
                    failedFarmIds.insert(loaded + 1);
            }
        }
    }

    UpdateCurrentFarm();

    // CheckGuide stays set while two or more screens are open, so the check waits for them to
    // close instead of being lost.
    if (CheckGuide && gameStarted && Screens() && Screens()->Count() < 2) TriggerGuideCheck();

    // Ends the burst begun by playFishTicketBoomEffect: the timer callback only counts, and the
    // timer is stopped here on the next frame. Before the first burst both numbers are 0, so this
    // branch runs every frame and cancels a timer that is not running.
    if (count >= maxCount) {
        count = 0;
        timer.Cancel();
    }
}

// Asks the selector which farm belongs to the camera's x and moves the model along with it.
// ChangeField takes a step, not an index: going to farm 3, index 2, from index 0 passes 2.
void GameMgr::UpdateCurrentFarm()
{
    if (allFarms.empty()) return;
    engine::Camera* camera = mainCamera();
    if (!camera) return;
    const float x = camera->GetTransform()->Position().x;
    Farm* current = currentFarm();
    // 0 stands for no current farm, as farm numbers start at 1.
    const int currentId = current ? current->farmId() : 0;
    const int key = CurrentFarmSelector::NextKey(currentId, x, [this](int id) { return GetFarm(id) != nullptr; });
    // A number without a living farm leaves both the scene's and the model's choice as they are.
    if (key == currentId || !GetFarm(key)) return;
    // Set the model's farm to the one shown, so the two can never drift apart.
    if (Runner) Runner->ChangeField((key - 1) - Runner->curFieldIndex);
    currentFarm_ = GetFarm(key);
    if (key >= 2 && !seenOtherFarm) {
        seenOtherFarm = true;
        Tracker::Track("seen-other-farm");
    }
}

void GameMgr::TriggerGuideCheck()
{
    // Cleared before the event is triggered, so one request gives one event.
    CheckGuide = false;
    framework::EventCenter::Instance().TriggerEvent(std::make_shared<GameStartEvent>(this));
}

void GameMgr::OnFingeerClick(const engine::PointerEventData& eventData)
{
    // Before the game has started there is no camera to convert with and no farm to tap.
    engine::Camera* camera = mainCamera();
    if (!camera || !gameStarted || !Runner) return;
    const engine::Vector3 world = camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
    if (Farm* farm = GetFarm(CurrentFarmSelector::FarmKeyAt(world.x))) {
        // The farm gets the tap first; only a tap it does not take counts towards the speed-up. A
        // tap where no farm stands does neither, but still shows the effect below.
        if (!farm->OnFingerClick(world)) {
            const ConstValue& cv = *Runner->constValue;
            speed.Tap(cv.TouchQuickUpTime, cv.TouchQuickKeepTime, cv.TouchQuickDownTime);
        }
    }
    try {
        engine::GameObject* effect = GetFingerClickEffect();
        effect->GetTransform()->SetPosition(world + engine::Vector3{0, 0, 10});
        // The effect may be destroyed during the second before it returns to the pool, so the
        // callback holds a handle and looks the pool up again.
        engine::Ref<engine::GameObject> handle(effect);
        engine::ScheduleOnce(this, 1.0f, [handle] {
            if (auto* pool = ObjectPool::Instance(); pool && handle) pool->Set("FingerClickEffect", handle.Get());
        });
    } catch (const std::exception& e) {
        // A failure to get the effect loses only the effect; the tap itself was already handled.
        engine::Log::Error(e.what());
    }
}

void GameMgr::OnClickSpeedBtn()
{
    if (!gameStarted) return;
    speed.PressButton();
}

void GameMgr::OnApplicationFocus(bool hasFocus)
{
    // Depends on the model existing, not on gameStarted, so data is also saved when focus is lost
    // late in start-up.
    if (!hasFocus && FishRunner::Instance()) LocalData::InvokeSave();
    if (mainCamera()) {
        if (auto* audio = AudioPlayer::Instance()) {
            if (hasFocus)
                audio->Resume();
            else
                audio->Pause();
        }
    }
}

// ---- guides ----

void GameMgr::GameStartGuide()
{
    // Only raises CheckGuide after a second; Update then triggers the event when the screens allow
    // it.
    engine::ScheduleOnce(this, 1.0f, [self = engine::Ref<GameMgr>(this)] {
        if (self) self->EnableGuideCheck();
    });
}

void GameMgr::WelcomeGuide()
{
    engine::ScheduleOnce(this, 1.0f, [self = engine::Ref<GameMgr>(this)] {
        if (self) self->OpenWelcomeUI();
    });
}

void GameMgr::OpenWelcomeUI()
{
    // Closes screens from the top until one is left, so the welcome screen opens directly above
    // the bottom one.
    auto* ui = Screens();
    if (!ui) return;
    while (ui->Count() > 1) ui->HideTop();
    ui->Open(GameConst::WelcomeUI);
}

void GameMgr::ShowRewardVideoMask()
{
    // Prevents a second mask, so a single hide is enough to free the game.
    if (MaskUI::Shown()) return;
    if (auto* ui = Screens()) ui->Open(GameConst::MaskUI);
}

void GameMgr::HideRewardVideoMask()
{
    // By instance, wherever it is: nothing opened meanwhile may keep the game blocked.
    auto* ui = Screens();
    if (!ui) return;
    if (MaskUI* mask = MaskUI::Shown()) ui->Hide(mask);
}

void GameMgr::LoadUserLocalStorage()
{
    if (auto* settings = LocalStorageMgr::Instance()) settings->GetUserInfo();
}

void GameMgr::ShowGoldFishEffect()
{
    for (auto& [id, farm] : allFarms)
        if (farm && farm->field && farm->field->isOpen) farm->ShowGoldFishEffect();
    // Played once however many farms show the effect, even if none does.
    if (auto* audio = AudioPlayer::Instance()) audio->PlayEffect(GameConst::SoundNames::GoldFish);
}

void GameMgr::HideGoldFishEffect()
{
    // Unlike showing, hiding does not ask whether the field is open, so every living farm is
    // reached.
    for (auto& [id, farm] : allFarms)
        if (farm) farm->HideGoldFishEffect();
}

void GameMgr::playFishTicketBoomEffect(std::int32_t max)
{
    // A burst still running is replaced, never left flying for ever.
    timer.Cancel();
    // Reset together with maxCount, since Update compares the two. A max of 0 therefore ends the
    // burst at the next Update.
    count = 0;
    maxCount = max;
    auto* ui = Screens();
    if (!ui || !ui->GetUI(GameConst::MainUI)) return;
    // One step every 0.08 seconds: a max of 10 takes about 0.8 seconds.
    timer = engine::Schedule(
        this, 0.08f,
        [self = engine::Ref<GameMgr>(this)] {
            if (!self) return;
            if (auto* screens = Screens())
                if (auto* main = dynamic_cast<MainUI*>(screens->GetUI(GameConst::MainUI)))
                    main->ShowFishDoller({0, 0, 0}, false);
            // Counts even when the main screen is gone, so the burst still reaches maxCount and
            // ends.
            ++self->count;
        },
        nullptr, true);
}
