#include "screens/ScreenComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "screens/MainUI.h"
#include "screens/MaskUI.h"
#include "screens/WelcomeUI.h"

void RegisterScreenComponents()
{
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Register<MainUI>("MainUI")
        .Field("moneyText", &MainUI::moneyText)
        .Field("levelText", &MainUI::levelText)
        .Field("ticketText", &MainUI::ticketText)
        .Field("dollarText", &MainUI::dollarText)
        .Field("speedButton", &MainUI::speedButton);
    reg.Register<WelcomeUI>("WelcomeUI").Field("okButton", &WelcomeUI::okButton);
    reg.Register<MaskUI>("MaskUI");
}
