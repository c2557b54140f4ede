/*
 * Reapplies the horizontal scale to the skeleton each frame, if one is set.
 */
#include "scene/Fiip.h"

#include "engine/anim/SkeletonComponents.h"

void Fiip::Update()
{
    if (ske) ske->SetScaleX(Filp);
}
