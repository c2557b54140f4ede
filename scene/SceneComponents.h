#pragma once
// Registers the farm scene's component types, so templates can name them.
void RegisterSceneComponents();
