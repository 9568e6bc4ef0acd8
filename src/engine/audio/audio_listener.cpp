/*
 * Adds the listener to the audio system when enabled and removes it when disabled or destroyed.
 * Enabling creates the system if needed, while the removal paths do nothing when there is none.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine {

AudioListener::AudioListener() = default;

AudioListener::~AudioListener() {
    if (Runtime::Exists())
        if (auto* audio = Runtime::Current().FindSystem<AudioSystem>()) audio->RemoveListener(*this);
}

void AudioListener::OnEnable() { Runtime::Current().System<AudioSystem>().AddListener(*this); }

void AudioListener::OnDisable() {
    if (auto* audio = Runtime::Current().FindSystem<AudioSystem>()) audio->RemoveListener(*this);
}

QEV_REGISTER_COMPONENT(AudioListener)

}  // namespace Korvane::Engine
