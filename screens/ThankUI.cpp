/*
 * Connects the thank button, if it is set, to hiding the screen by its own name.
 */
#include "screens/ThankUI.h"

#include "engine/ui/Widgets.h"
#include "framework/UIManager.h"

void ThankUI::Awake()
{
    UI::Awake();
    if (thankBtn) thankBtn->onClick.AddListener({this, &ThankUI::OnCloseBtnClick});
}

void ThankUI::OnCloseBtnClick()
{
    if (auto* ui = framework::UIManager::Instance) ui->Hide(Name());
}
