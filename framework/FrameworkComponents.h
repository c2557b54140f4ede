#pragma once
// Registers the framework's component types (screen manager, layers, resource, audio and log managers), so
// templates and the start scene can name them.

namespace framework {

void RegisterFrameworkComponents();

}  // namespace framework
