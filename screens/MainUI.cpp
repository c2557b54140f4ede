#include "screens/MainUI.h"

#include "app/GameMgr.h"
#include "app/ObjectPool.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "model/FishRunner.h"
#include "model/NumberFormatter.h"

void MainUI::Awake()
{
    UI::Awake();
    if (speedButton) {
        speedButton->onClick.AddListener([] {
            if (auto* mgr = GameMgr::Instance()) mgr->OnClickSpeedBtn();
        });
    }
}

void MainUI::Open(const framework::UIArgs&)
{
    GetGameObject()->SetActive(true);
    Refresh();
}

void MainUI::Close(engine::TaskCompletionSource<bool> source) { source.SetResult(true); }

void MainUI::Update() { Refresh(); }

void MainUI::Refresh()
{
    FishRunner* runner = FishRunner::Instance();
    if (!runner) return;
    UserData& user = *runner->userData;
    if (moneyText) moneyText->SetText(NumberFormatter::Format(user.money(), 2));
    if (levelText) levelText->SetText("Lv." + std::to_string(user.UserLevel()));
    if (ticketText) ticketText->SetText(std::to_string(user.Ticket()));
    if (dollarText) dollarText->SetText(NumberFormatter::Format(user.Dollar(), 2));
}

void MainUI::ShowFishDoller(engine::Vector3 worldFrom, bool fromScreen)
{
    ++fishDollerShown;
    try {
        engine::GameObject* coin = Tools::GetPrefabObj("Fish-Doller");
        coin->SetParent(GetGameObject(), false);
        coin->GetTransform()->SetLocalPosition(fromScreen ? worldFrom : engine::Vector3{0, 0, 0});
        engine::Ref<engine::GameObject> handle(coin);
        engine::ScheduleOnce(this, 0.6f, [handle] {
            if (auto* pool = ObjectPool::Instance(); pool && handle) pool->Set("Fish-Doller", handle.Get());
        });
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

void MainUI::RemoveNoticePos(float x, float y)
{
    for (auto it = NoticePos.begin(); it != NoticePos.end(); ++it) {
        if (it->x == x && it->y == y) {
            NoticePos.erase(it);
            return;
        }
    }
}
