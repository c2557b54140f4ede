#pragma once
// Registers the component types of the shell, the farm scene and the screens, so templates can name them.
// The program and the packer call it after the engine's own registrations.
void RegisterGameComponents();
// The engine's and the framework's types, then the game's: everything a template of this game may use.
void RegisterAllComponents();
