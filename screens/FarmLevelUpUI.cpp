/*
 * Hides the notice by its popup name when the close button is clicked; the listener tests its Ref
 * first.
 */
#include "screens/FarmLevelUpUI.h"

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

void FarmLevelUpUI::CloseFarmLevelPanel()
{
    if (auto* ui = framework::UIManager::Instance) ui->Hide(Name());
}
