#pragma once
// Registers the screens' component types, so screen templates can name them.
void RegisterScreenComponents();
