#pragma once
namespace engine {
// Registers AudioSource with the component registry.
void RegisterAudioComponents();
// Registers the "audio" decoder (WAV or OGG bytes -> AudioClip; runs on the loading thread).
void RegisterAudioDecoders();
}  // namespace engine
