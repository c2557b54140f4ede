#pragma once
// Registers the shell's component types; scene/ and screens/ register theirs next to their classes.
void RegisterAppComponents();
// The engine's and the framework's types, then the game's: everything a template of this game may use.
void RegisterAllComponents();
