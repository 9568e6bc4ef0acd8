/*
 * Runs stage changes, shader loading and template preparation as coroutines that wait on the inner
 * asset loaders. A stage change goes through the empty scene, an asset sweep, the stage bundle and
 * the stage scene in that order, then gives the bundle back. The shader and template bundles are
 * asked for as resident and are not released here. Shader lookup depends on the shader load having
 * run first, as it searches the pack that load brings in.
 */
#include "resources/loaders/stage_loaders.h"

#include "core/common/game_value.h"
#include "core/log/debug_ex.h"
#include "engine/scene/runtime.h"

namespace Korvane::Qev::Loader {

using Common::DebugEx;

namespace {

constexpr std::int32_t ERR_NO_SHADER_BUNDLE = 3019801;
constexpr std::int32_t ERR_SHADER_MISSING = 3019802;
constexpr std::int32_t ERR_SHADER_NO_PACK = 3019803;

Engine::SceneManager& Scenes() { return Engine::Runtime::Current().Scenes(); }

/// Ends when the scene load is done; a refused load ends at once.
Engine::Task<> WaitForScene(std::shared_ptr<Engine::SceneLoad> load) {
    while (load && !load->IsDone()) co_await Engine::NextFrame{};
}

}  // namespace

SceneLoader& SceneLoader::Instance() {
    static SceneLoader s_Instance;
    return s_Instance;
}

Engine::Task<> SceneLoader::LoadEmpty() {
    // The empty scene is the application's own; a package that ships none still gets one.
    if (!Scenes().HasSource(EMPTY_SCENE))
        Scenes().RegisterSource(std::string(EMPTY_SCENE), [](Engine::Scene&, std::string&) { return true; });
    // Single mode is what removes the scenes loaded before.
    co_await WaitForScene(Scenes().LoadAsync(EMPTY_SCENE, Engine::LoadSceneMode::Single));
}

Engine::Task<> SceneLoader::LoadSceneSync(std::string sceneName, bool additive) {
    co_await LoadEmpty();
    // The sweep has to follow the empty scene: while the old stage's objects are alive, their
    // assets still count as used.
    const auto unload = Engine::Resources::UnloadUnusedAssetsAsync();
    while (!unload->IsDone()) co_await Engine::NextFrame{};
    // An empty name ends here, with the world cleared and no stage loaded.
    if (sceneName.empty()) co_return;
    co_await m_SceneAssetLoader.LoadAssetSync(sceneName, std::string(STAGE_EXTENSION), false);
    // Additive puts the stage beside the empty scene, not beside the previous stage, which
    // LoadEmpty has already replaced. If the load is refused, the wait ends at once and the bundle
    // is still given back below.
    const auto load =
        Scenes().LoadAsync(sceneName, additive ? Engine::LoadSceneMode::Additive : Engine::LoadSceneMode::Single);
    co_await WaitForScene(load);
    // The file goes first, so the release at zero leaves the scene's objects alone.
    m_SceneAssetLoader.UnloadAssetBundle(sceneName);
    m_SceneAssetLoader.ReleaseAsset(sceneName);
}

ShaderLoader& ShaderLoader::Instance() {
    static ShaderLoader s_Instance;
    return s_Instance;
}

Engine::Task<> ShaderLoader::LoadAllShaderSync() {
    co_await m_ShaderAssetLoader.LoadSync(std::string(m_ShaderName), true);
    // The waiting load returns no result, so success is judged by whether the bundle's main asset
    // is there.
    if (m_ShaderAssetLoader.Inner().GetMainAsset(m_ShaderName)) {
        Engine::Shader::WarmupAll();
    } else {
        DebugEx::LogError("ShaderLoader load shader error, no assetpackshaders_all", ERR_NO_SHADER_BUNDLE);
    }
}

ShaderAsset* ShaderLoader::GetShader(std::string_view shaderName) {
    AssetPack* pack = m_ShaderAssetLoader.Inner().GetAssetPack(m_ShaderName);
    if (!pack) {
        DebugEx::LogError("ShaderLoader GetShader, AssetBundle can not be null. key : shaders_all", ERR_SHADER_NO_PACK);
        return nullptr;
    }
    // The cast gives null both for a name the pack lacks and for an object of another kind, so one
    // error covers both.
    auto* shader = dynamic_cast<ShaderAsset*>(pack->GetAsset(shaderName));
    if (!shader)
        DebugEx::LogError("ShaderLoader GetShader, obj can not be null. key : " + std::string(shaderName),
                          ERR_SHADER_MISSING);
    return shader;
}

const std::array<std::string_view, 6>& TemplateLoader::ResidentTemplates() {
    static const std::array<std::string_view, 6> names = {
        Common::GameValue::TEMPLATE_PLAYER_FIRST_PERSON, Common::GameValue::TEMPLATE_MAP_AIRWAIL,
        Common::GameValue::TEMPLATE_MONSTER_PERSON,      Common::GameValue::TEMPLATE_ROBOT_PERSON,
        Common::GameValue::TEMPLATE_BLOCK_MASK,          Common::GameValue::TEMPLATE_BOW_TRAJECTOR};
    return names;
}

TemplateLoader& TemplateLoader::Instance() {
    static TemplateLoader s_Instance;
    return s_Instance;
}

Engine::Task<> TemplateLoader::PrepareTemplateSync() {
    // Each load is awaited before the next starts, so a slow bundle holds back those after it.
    for (const std::string_view name : ResidentTemplates())
        co_await m_TemplateAssetLoader.LoadSync(std::string(name), true);
}

}  // namespace Korvane::Qev::Loader
