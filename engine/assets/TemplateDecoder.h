#pragma once
// Makes template assets ObjectTemplates (checked against the component registry when the bundle loads, asset
// references left to the world's resolver at Instantiate). Call once at start-up, after the components are
// registered and before bundles load; without it a template is a TextAsset.
namespace engine {

void RegisterTemplateDecoder();

}  // namespace engine
