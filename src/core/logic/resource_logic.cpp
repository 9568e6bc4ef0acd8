/*
 * Chains the start-up loaders into one coroutine and ends by swapping the splash for the login
 * window. LoadRes starts the chain, StepThrough drives each loader from inside it, and the ready
 * flag is set as its last act.
 */
#include "core/logic/resource_logic.h"

#include "core/app/task_host.h"
#include "core/log/debug_ex.h"
#include "resources/data/static_data.h"
#include "resources/loaders/asset_dep_loader.h"
#include "resources/loaders/model_loader.h"
#include "resources/loaders/stage_loaders.h"
#include "ui/core/loading_mgr.h"
#include "ui/core/ui_mgr.h"
#include "ui/core/ui_task_host.h"
#include "world/edit/block_logic.h"
#include "world/map/ui_map_texture_maker.h"

namespace Korvane::Qev::Logic::Ress {

void ResourceLogic::LoadRes() {
    // Without the host the login window would never come and the splash would stay: say why.
    if (auto* host = Common::MainTaskHost::Instance())
        host->StartTask(LoadRes_(), "ResourceLogic.LoadRes");
    else
        Common::DebugEx::LogError("ResourceLogic LoadRes, MainTaskHost can not be null.");
}

// The task is taken by value, so it lives in this coroutine's frame while it is stepped. A task
// whose Step returns true three times and then false costs three frames.
Engine::Task<> ResourceLogic::StepThrough(Engine::Task<> task) {
    while (task.Step()) co_await Engine::NextFrame{};
}

Engine::Task<> ResourceLogic::LoadRes_() {
    co_await StepThrough(Data::StaticData::LoadStaticData());
    co_await StepThrough(Loader::ShaderLoader::Instance().LoadAllShaderSync());
    co_await StepThrough(Loader::ModelLoader::Instance().LoadAllMaterialSync());
    co_await StepThrough(Loader::TemplateLoader::Instance().PrepareTemplateSync());
    co_await StepThrough(Loader::UIWndLoader::Instance().PrepareUISync());
    co_await StepThrough(Map::UIMapTextureMaker::LoadMapElement());
    co_await StepThrough(Block::BlockLogic::LoadTerrianEffect());
    co_await StepThrough(UIStructure::SwitchingMgr::PrepareSwitch());
    UIStructure::LoadingMgr::ShowLoading(true);
    Data::StaticData::LoadSystemTips();
    // Gives the loading panel a frame of its own before the login window starts to build.
    co_await Engine::NextFrame{};
    co_await StepThrough(UIStructure::UIMgr::Instance().ShowUISync(UIStructure::UIFlag::ui_ownlogin, {}));
    UIStructure::LoadingMgr::ShowLoading(false);
    co_await Engine::NextFrame{};
    UIStructure::UISplash::Hide();
    // Set last, so whoever polls IsResReady sees true only once the splash has been told to hide.
    s_IsResReady = true;
}

}  // namespace Korvane::Qev::Logic::Ress
