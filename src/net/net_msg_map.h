// Dispatch of decoded messages to handlers by type. One table maps each type to the handlers listening now;
// listeners never touch it directly but own an observer, a list of (type, handler) pairs that is registered
// while its owner is active. The logic singletons share one observer; every network-aware component owns one.
// Registration and dispatch run on the main thread; each table operation is atomic.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "core/events/callback.h"
#include "engine/scene/component.h"
#include "net/game_msg_base.h"

namespace Korvane::Qev::Network {

using MsgHandler = Common::Callback<GameMsgBase&>;

class NetMsgMap {
public:
    /// Appends a handler to its type; registering one twice makes it run twice.
    static void RegistMsgProcessor(std::uint16_t msgType, const MsgHandler& msgProcessor);
    /// Removes the last occurrence; a type left without handlers disappears.
    static void UnRegistMsgProcessor(std::uint16_t nMsgType, const MsgHandler& msgProcessor);
    /// Calls the handlers registered when the dispatch starts, in registration order.
    static void DispatchNetMsg(GameMsgBase& Msg);
    /// Whether any handler listens for the type.
    static bool Has(std::uint16_t msgType);

private:
    // Handlers are replaced, never changed in place, so a dispatch keeps its snapshot without copying it.
    static std::mutex s_Lock;
    static std::unordered_map<std::uint16_t, std::shared_ptr<const MsgHandler>> s_MsgMap;
};

class NetMsgProcessorPair {
public:
    NetMsgProcessorPair(std::uint16_t type, MsgHandler processor)
        : m_Processor(std::move(processor)), m_MsgType(type) {}
    std::uint16_t GetMsgType() const { return m_MsgType; }
    const MsgHandler& GetProcessor() const { return m_Processor; }
    void SetMsgType(std::uint16_t type) { m_MsgType = type; }
    void SetProcessor(MsgHandler processor) { m_Processor = std::move(processor); }

private:
    MsgHandler m_Processor;
    std::uint16_t m_MsgType;
};

class NetMsgObserver {
public:
    NetMsgObserver() = default;
    NetMsgObserver(const NetMsgObserver&) = delete;
    NetMsgObserver& operator=(const NetMsgObserver&) = delete;

    /// Lists the pair, and registers it at once while enabled.
    void AddNetMsgProcessor(std::uint16_t msgType, MsgHandler processor);
    /// The handler as an operation of target: `AddNetMsgProcessor(type, this, &Logic::OnMsgX)`.
    template <class T, class M>
    void AddNetMsgProcessor(std::uint16_t msgType, T* target, void (T::*op)(M&)) {
        AddNetMsgProcessor(msgType, MsgHandler::Keyed(target, KeyOf(op), [target, op](GameMsgBase& msg) {
                               if (auto* typed = dynamic_cast<M*>(&msg)) (target->*op)(*typed);
                           }));
    }
    void Enable();
    void Disable();
    void EnableProcessor();
    void DisableProcessor();
    /// Unregisters and forgets every pair; the enabled flag stays.
    void ClearNetMsgProcessor();
    bool IsEnabled() const { return m_bEnable; }

private:
    template <class Op>
    static std::uintptr_t KeyOf(Op op) {
        std::uintptr_t key = 0;
        static_assert(sizeof(Op) >= sizeof(key));
        std::memcpy(&key, &op, sizeof(key));
        return key;
    }

    bool m_bEnable = false;
    std::vector<NetMsgProcessorPair> m_ProcessorList;
};

/// The base of every network-aware component: its handlers are registered exactly while it is enabled.
class NetBehaviour : public Engine::Component {
public:
    NetMsgObserver& NetObserver() { return *m_NetObserver; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::unique_ptr<NetMsgObserver> m_NetObserver = std::make_unique<NetMsgObserver>();
};

}  // namespace Korvane::Qev::Network
