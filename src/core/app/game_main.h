// The start-up component, from which all game code is driven. It sits in the first scene beside the splash
// screen and the main task host, survives every scene load, and lives until the application ends: its creation
// wires the process together (log file, logic singletons, network, asset loaders), its first frame starts the
// start-up resource chain, and its frame and physics steps are the client's frame loop. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/component_type.h"

namespace Korvane::Qev {

namespace Network {
class NetMsgObserver;
}

/// Network-aware like every `NetBehaviour`: its observer, on which the logic singletons bind their handlers,
/// is registered exactly while the component is enabled. The network layer sits above this one, so the observer
/// is held here rather than inherited.
class GameMain : public Engine::Component {
public:
    GameMain();
    ~GameMain() override;
    static void DescribeFields(Engine::FieldList<GameMain>& f);

    Network::NetMsgObserver& NetObserver() { return *m_NetObserver; }

    /// Server seconds at which the last periodic time request was sent.
    std::uint32_t TimeGet() const { return m_TimeGet; }
    /// A server clock that moved more than this many seconds past the mark, or back at all, asks again.
    static constexpr std::uint32_t SERVER_TIME_INTERVAL = 30;
    static constexpr int TARGET_FRAME_RATE = 120;
    /// The world's downward pull, in blocks per second squared. Stronger than the engine's default, so that a
    /// character body falls faster than its ground drag of 10 would hold it (1.2 blocks a second) and the fall
    /// push takes over: jumps come down as fast as they go up, and a ledge is left at once.
    static constexpr float WORLD_GRAVITY = -15;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    static void InitGameLoader();

    std::unique_ptr<Network::NetMsgObserver> m_NetObserver;
    Engine::Ref<Engine::GameObject> splash;  // the splash screen's object
    std::uint32_t m_TimeGet = 0;
};

}  // namespace Korvane::Qev
