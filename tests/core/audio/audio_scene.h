// The audio system's scene for tests: a listener, the two fixed sources, the pool parent and the pooled-source
// template it copies.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/audio/audio_system.h"
#include "engine/assets/scene_file.h"
#include "engine/assets/template.h"
#include "engine/scene/scene.h"

namespace Korvane::Qev::Testing {

inline constexpr const char* AUDIO_SCENE = R"(<scene><object name="AudioSystem">
    <AudioListener/>
    <AudioSystem m_Listener="AudioSystem" m_UIAudio="AudioSystem/UIAudio" m_BGMAudio="AudioSystem/BGMAudio"
        m_TemplateAudio="pr_audio_source" m_ParentTran="AudioSystem/AudioPool"/>
    <object name="UIAudio"><AudioSource m_bPlayOnAwake="false"/></object>
    <object name="BGMAudio"><AudioSource m_bPlayOnAwake="false"/></object>
    <object name="AudioPool"/>
  </object></scene>)";

/// Builds the audio scene into scene; template receives the pooled-source template, which must outlive it.
inline void BuildAudioScene(Engine::Scene& scene, std::unique_ptr<Engine::Template>& pooledTemplate) {
    std::string error;
    auto pooled = Engine::SceneFile::Parse(R"(<object name="PooledAudio"><AudioSource/></object>)",
                                           "Templates/pr_audio_source.template", error, {}, true);
    ASSERT_TRUE(pooled) << error;
    pooledTemplate = std::make_unique<Engine::Template>(std::move(*pooled));
    pooledTemplate->SetName("pr_audio_source");
    const auto document = Engine::SceneFile::Parse(AUDIO_SCENE, "Scenes/test.scene", error);
    ASSERT_TRUE(document) << error;
    Engine::Template* made = pooledTemplate.get();
    const auto find = [made](const std::type_info&, std::string_view name) -> Engine::Object* {
        return name == "pr_audio_source" ? made : nullptr;
    };
    ASSERT_TRUE(Engine::SceneFile::Build(*document, scene, error, find)) << error;
}

}  // namespace Korvane::Qev::Testing
