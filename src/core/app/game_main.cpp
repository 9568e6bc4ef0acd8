/*
 * Awake fixes the engine-wide settings, binds the logic singletons to the network observer, opens
 * the network and gives the asset loaders their root directories; Start can then load resources
 * through those roots. From there Update carries each frame from network messages to game logic,
 * interface input and the log, and now and then asks for the server's time. Losing and regaining
 * focus raises and lowers a flag shared with the server connection. OnDestroy takes the wiring
 * apart, beginning with the message handlers.
 */
#include "core/app/game_main.h"

#include <string>

#include "core/common/game_func.h"
#include "core/log/debug_ex.h"
#include "core/log/game_exception.h"
#include "core/logic/logic_mgr.h"
#include "core/logic/resource_logic.h"
#include "core/logic/time_logic.h"
#include "engine/physics/physics.h"
#include "engine/platform/device_info.h"
#include "engine/platform/time.h"
#include "net/net_msg_map.h"
#include "net/network_mgr.h"
#include "net/server_connect.h"
#include "resources/data/settings.h"
#include "resources/loaders/ani_loader.h"
#include "resources/loaders/asset_dep_loader.h"
#include "resources/loaders/material_loader.h"
#include "resources/loaders/model_loader.h"
#include "resources/loaders/my_file_loader.h"
#include "resources/loaders/stage_loaders.h"
#include "resources/loaders/text_loader.h"
#include "resources/loaders/typed_loaders.h"
#include "windows/input/ui_input_listener.h"

namespace Korvane::Qev {
using Logic::LogicMgr;
using Logic::Timer::TimeLogic;
using Network::NetworkMgr;

// The observer is made with the component rather than in Awake, since NetObserver dereferences it
// unchecked and Awake already passes it on.
GameMain::GameMain() : m_NetObserver(std::make_unique<Network::NetMsgObserver>()) {}
GameMain::~GameMain() = default;

void GameMain::DescribeFields(Engine::FieldList<GameMain>& f) {
    f.Add("splash", &GameMain::splash, Engine::Need::Required);
}

void GameMain::Awake() {
    Engine::Time::SetTimeScale(1);
    Engine::DeviceInfo::SetSleepTimeout(Engine::DeviceInfo::NEVER_SLEEP);
    Engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    Engine::Physics::SetGravity({0, WORLD_GRAVITY, 0});
    // Templates name their layers ("Player", "Monster"): the names exist before the first template loads.
    Common::GameFunc::SetEngineLayerNames();
    Engine::GameObject::DontDestroyOnLoad(GetGameObject());
    if (auto* go = splash.Get()) go->SetActive(true);
    Common::GameException::RegisterLog();
    // Handlers are bound before the network starts, so that a message arriving early finds its
    // handler in place.
    LogicMgr::RegisterLogic(NetObserver());
    NetworkMgr::InitNetwork();
    InitGameLoader();
}

void GameMain::InitGameLoader() {
    using namespace Loader;
    // The loader roots are plain concatenations, with no separator put between the application
    // directory and the bundle path: the two strings have to supply it themselves. The text loader
    // alone takes the bare directory.
    const std::string& appDir = Common::GameFunc::GetAppDir();
    TextLoader::Instance().InitTextLoader(appDir);
    BoneLoader::Instance().InitBoneLoader(appDir + AssetBundleDir::BUNDLE_PATH_BONE);
    AtlasLoader::Instance().InitAtlasLoader(appDir + AssetBundleDir::BUNDLE_PATH_ATLAS);
    BlockLoader::Instance().InitBlockLoader(appDir + AssetBundleDir::BUNDLE_PATH_BLOCK);
    AniLoader::Instance().InitAniLoader(appDir + AssetBundleDir::BUNDLE_PATH_ANIMATION);
    MusicLoader::Instance().InitMusicLoader(appDir + AssetBundleDir::BUNDLE_PATH_SOUND);
    ModelLoader::Instance().InitModelLoader(appDir + AssetBundleDir::BUNDLE_PATH_MODEL);
    SceneLoader::Instance().InitSceneLoader(appDir + AssetBundleDir::BUNDLE_PATH_STAGE);
    EffectLoader::Instance().InitEffectLoader(appDir + AssetBundleDir::BUNDLE_PATH_EFFECT);
    TextureLoader::Instance().InitTextureLoader(appDir + AssetBundleDir::BUNDLE_PATH_TEXTURE);
    ShaderLoader::Instance().InitShaderLoader(appDir + AssetBundleDir::BUNDLE_PATH_SHADER);
    TemplateLoader::Instance().InitTemplateLoader(appDir + AssetBundleDir::BUNDLE_PATH_TEMPLATE());
    MonsterLoader::Instance().InitMonsterLoader(appDir + AssetBundleDir::BUNDLE_PATH_MONSTER);
    LampLoader::Instance().InitLampLoader(appDir + AssetBundleDir::BUNDLE_PATH_LAMP);
    UIWndLoader::Instance().InitUIWndLoader(appDir + AssetBundleDir::BUNDLE_PATH_UI,
                                            std::string(AssetBundleTypeName(AssetBundleType::Txt)) + "/");
    AmmoLoader::Instance().InitBoxLoader(appDir + AssetBundleDir::BUNDLE_PATH_AMMO);
    AnimalLoader::Instance().InitAnimalLoader(appDir + AssetBundleDir::BUNDLE_PATH_ANIMAL);
    BoxLoader::Instance().InitBoxLoader(appDir + AssetBundleDir::BUNDLE_PATH_BOX);
    NPCLoader::Instance().InitNPCLoader(appDir + AssetBundleDir::BUNDLE_PATH_NPC);
    MaterialLoader::Instance().InitMaterialLoader(appDir + AssetBundleDir::BUNDLE_PATH_MATERIAL);
    const std::string photoDir = appDir + std::string(AssetBundleDir::BUNDLE_PATH_PHOTO);
    MyFileLoader::Instance().InitFileLoader("ImageLoader", photoDir, photoDir,
                                            Data::Setting::ServerSetting::ImageServUrl());
}

void GameMain::Start() {
    Logic::Ress::ResourceLogic::LoadRes();
    // Counting starts from now, so the first periodic request waits a full interval. With the mark
    // at 100, a clock of 130 gives 30 and sends nothing, while 131 gives 31 and sends.
    m_TimeGet = TimeLogic::ServerTimeSecond();
}

void GameMain::Update() {
    // Messages come first, so that the logic update below works on what the server sent up to this
    // frame.
    NetworkMgr::ProcessNetwork();
    LogicMgr::OnUpdate();
    UIStructure::UIInputListener::OnUpdate();
    Common::DebugEx::Process();
    // Unsigned on purpose: a server clock that went backwards asks again at once.
    if (TimeLogic::ServerTimeSecond() - m_TimeGet > SERVER_TIME_INTERVAL) {
        // The mark moves when the request is sent, not when it is answered, so a slow reply does
        // not cause a request every frame. After a clock that fell from 100 to 95 the difference
        // wraps to over four billion, which passes the test, and the mark then restarts at 95.
        m_TimeGet = TimeLogic::ServerTimeSecond();
        TimeLogic::SendGetServerTimeMsg();
    }
}

void GameMain::OnEnable() {
    if (m_NetObserver) m_NetObserver->Enable();
}

void GameMain::OnDisable() {
    if (m_NetObserver) m_NetObserver->Disable();
}

void GameMain::FixedUpdate() { LogicMgr::OnFixedUpdate(); }

void GameMain::OnApplicationFocus(bool focused) {
    if (!focused) {
        // This request is extra: the mark stays where it is, so the periodic one in Update keeps
        // its own schedule.
        TimeLogic::SendGetServerTimeMsg();
        Network::ServerConnect::FocusBlocked = true;
        return;
    }
    Network::ServerConnect::FocusBlocked = false;
    // A connection that survived the time in the background is kept; a lost one is reset if the
    // network layer permits it. The flag is lowered beforehand, so the reset does not run while
    // focus still counts as lost.
    if (!NetworkMgr::IsConnected() && NetworkMgr::CanReset()) NetworkMgr::ResetNetwork();
}

// The order matters: the handlers belong to the logic singletons, so they are unbound first, then
// the network that feeds them is closed, and the singletons go last. Releasing the logic earlier
// could let a message reach a handler whose owner is gone.
void GameMain::OnDestroy() {
    if (m_NetObserver) m_NetObserver->ClearNetMsgProcessor();
    NetworkMgr::DestroyNetwork();
    LogicMgr::ReleaseLogic();
}

QEV_REGISTER_COMPONENT(GameMain)

}  // namespace Korvane::Qev
