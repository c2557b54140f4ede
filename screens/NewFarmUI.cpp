/*
 * Wires the close button to hide this screen by name; the listener checks that the screen still
 * exists.
 */
#include "screens/NewFarmUI.h"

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

void NewFarmUI::OnCloseBtnClick()
{
    if (auto* ui = framework::UIManager::Instance) ui->Hide(Name());
}
