// Loaders that do more than hand out one asset. SceneLoader switches the world to a map's stage through an
// empty scene; ShaderLoader keeps every shader of the game in one resident bundle and looks them up by name;
// TemplateLoader makes the six constantly used object templates resident at start-up. Each is a class-wide
// singleton owning one AssetLoader. Main thread only.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "resources/loaders/typed_loaders.h"

namespace Korvane::Qev::Loader {

class SceneLoader {
public:
    /// The scene of the application itself that clears the world between stages.
    static constexpr std::string_view EMPTY_SCENE = "empty";
    /// The extension of every stage bundle.
    static constexpr std::string_view STAGE_EXTENSION = "stage";

    static SceneLoader& Instance();
    void InitSceneLoader(std::string strBundlePath) {
        m_SceneAssetLoader.InitLoader("SceneLoader", std::move(strBundlePath));
    }
    /// Replaces every loaded scene by the empty one.
    Engine::Task<> LoadEmpty();
    /// Clears the world, frees unused assets, then loads the stage scene of sceneName from its bundle.
    Engine::Task<> LoadSceneSync(std::string sceneName, bool additive);
    AssetLoader& Inner() { return m_SceneAssetLoader; }

private:
    AssetLoader m_SceneAssetLoader;
};

class ShaderLoader {
public:
    static constexpr std::string_view m_ShaderName = "shaders_all";

    static ShaderLoader& Instance();
    void InitShaderLoader(std::string strBundlePath) { m_ShaderAssetLoader.Init(std::move(strBundlePath)); }
    /// Loads the shader bundle, resident, and warms every shader up.
    Engine::Task<> LoadAllShaderSync();
    ShaderAsset* GetShader(std::string_view shaderName);
    AssetLoader& Inner() { return m_ShaderAssetLoader.Inner(); }

private:
    TypedAssetLoader<ShaderAsset> m_ShaderAssetLoader{"ShaderLoader", AssetBundleType::Shader};
};

class TemplateLoader {
public:
    /// The templates made resident at start-up, in load order.
    static const std::array<std::string_view, 6>& ResidentTemplates();

    static TemplateLoader& Instance();
    void InitTemplateLoader(std::string strBundlePath) { m_TemplateAssetLoader.Init(std::move(strBundlePath)); }
    Engine::Task<> PrepareTemplateSync();
    Engine::Template* GetTemplate(std::string_view name) { return m_TemplateAssetLoader.Get(name); }
    Engine::Task<> LoadTemplateSync(std::string name) { return m_TemplateAssetLoader.LoadSync(std::move(name)); }
    void UnloadTemplate(std::string_view name) { m_TemplateAssetLoader.Unload(name); }
    AssetLoader& Inner() { return m_TemplateAssetLoader.Inner(); }

private:
    TypedAssetLoader<Engine::Template> m_TemplateAssetLoader{"TemplateLoader", AssetBundleType::Template};
};

}  // namespace Korvane::Qev::Loader
