#pragma once
// The game's own rules on its farm templates (decorations, roads, outlines, walls, avatars), registered with the
// engine's content rules so that the packer and the bundle loader run the same checks.
void RegisterFarmContentRules();
