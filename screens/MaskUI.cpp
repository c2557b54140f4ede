/*
 * Registers the mask as shown while open; Close clears that only for its own instance.
 */
#include "screens/MaskUI.h"

#include "engine/core/GameObject.h"

void MaskUI::Open(const framework::UIArgs&)
{
    GetGameObject()->SetActive(true);
    shown = this;
}

void MaskUI::Close(engine::TaskCompletionSource<bool> source)
{
    if (shown.Get() == this) shown.Reset();
    source.SetResult(true);
}
