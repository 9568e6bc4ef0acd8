#include "core/logic/resource_logic.h"

#include "core/app/task_host.h"
#include "resources/data/static_data.h"
#include "resources/loaders/asset_dep_loader.h"
#include "resources/loaders/model_loader.h"
#include "resources/loaders/stage_loaders.h"

namespace Korvane::Qev::Logic::Ress {

void ResourceLogic::LoadRes() {
    if (auto* host = Common::MainTaskHost::Instance()) host->StartTask(LoadRes_(), "ResourceLogic.LoadRes");
}

Engine::Task<> ResourceLogic::StepThrough(Engine::Task<> task) {
    while (task.Step()) co_await Engine::NextFrame{};
}

Engine::Task<> ResourceLogic::LoadRes_() {
    co_await StepThrough(Data::StaticData::LoadStaticData());
    co_await StepThrough(Loader::ShaderLoader::Instance().LoadAllShaderSync());
    co_await StepThrough(Loader::ModelLoader::Instance().LoadAllMaterialSync());
    co_await StepThrough(Loader::TemplateLoader::Instance().PrepareTemplateSync());
    co_await StepThrough(Loader::UIWndLoader::Instance().PrepareUISync());
    // PENDING: UIMapTextureMaker::LoadMapElement
    // PENDING: BlockLogic::LoadTerrianEffect
    // PENDING: SwitchingMgr::PrepareSwitch
    // PENDING: LoadingMgr::ShowLoading (true)
    Data::StaticData::LoadSystemTips();
    co_await Engine::NextFrame{};
    // PENDING: UIMgr::ShowUISync (UIFlag::ui_ownlogin, no data, no windows to hide)
    // PENDING: LoadingMgr::ShowLoading (false)
    co_await Engine::NextFrame{};
    // PENDING: UISplash::Hide
    s_IsResReady = true;
}

}  // namespace Korvane::Qev::Logic::Ress
