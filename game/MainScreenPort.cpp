/*
 * Looks the main screen up afresh on each call, so callers must check for null.
 */
#include "game/MainScreenPort.h"

#include "framework/UIManager.h"
#include "game/GameConst.h"

MainScreenPort* MainScreenPort::Shown()
{
    auto* ui = framework::UIManager::Instance;
    return ui ? dynamic_cast<MainScreenPort*>(ui->GetUI(GameConst::MainUI)) : nullptr;
}
