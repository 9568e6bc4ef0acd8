#include "engine/platform/phone_bridge.h"

#include <map>
#include <mutex>
#include <vector>

#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine {
namespace {

struct Message {
    std::string m_strObject;
    std::string m_strName;
    std::string m_strText;
};

struct BridgeData {
    std::map<std::string, std::unique_ptr<PhoneAdapter>, std::less<>> m_adapters;
    std::mutex m_queueMutex;
    std::vector<Message> m_queue;
};

BridgeData& Data() {
    static BridgeData data;
    return data;
}

/// Delivers the bridge's messages once a frame, before the frame's scene work.
class PhoneBridgeSystem : public EngineSystem {
public:
    int Order() const override { return -100; }
    void OnInput() override { PhoneBridge::Pump(); }
};

void EnsurePumped() {
    if (Runtime::Exists()) Runtime::Current().System<PhoneBridgeSystem>();
}

/// An SDK's receiver usually survives scene loads, so the persistent roots are searched too.
GameObject* FindReceiver(std::string_view name) {
    if (GameObject* found = GameObject::Find(name)) return found;
    const Scene& persistent = Runtime::Current().Scenes().Persistent();
    for (std::size_t i = 0; i < persistent.RootCount(); ++i) {
        GameObject& root = persistent.Root(i);
        if (root.Name() == name && root.ActiveInHierarchy() && !root.IsDestroying()) return &root;
    }
    return nullptr;
}

}  // namespace

std::string LogPhoneAdapter::Call(std::string_view method, std::string_view jsonArgs) {
    Log::Infof("PhoneBridge {}.{} {}", m_strSdk, method, jsonArgs);
    return {};
}

void PhoneBridge::SetAdapter(std::string sdk, std::unique_ptr<PhoneAdapter> adapter) {
    auto& adapters = Data().m_adapters;
    if (adapter)
        adapters.insert_or_assign(std::move(sdk), std::move(adapter));
    else if (const auto it = adapters.find(sdk); it != adapters.end())
        adapters.erase(it);
    EnsurePumped();
}

PhoneAdapter* PhoneBridge::Adapter(std::string_view sdk) {
    auto& adapters = Data().m_adapters;
    auto it = adapters.find(sdk);
    if (it == adapters.end())
        it = adapters.emplace(std::string(sdk), std::make_unique<LogPhoneAdapter>(std::string(sdk))).first;
    return it->second.get();
}

std::string PhoneBridge::Call(std::string_view sdk, std::string_view method, std::string_view jsonArgs) {
    EnsurePumped();
    std::string answer;
    Runtime::Guard("PhoneBridge::Call", [&] { answer = Adapter(sdk)->Call(method, jsonArgs); });
    return answer;
}

void PhoneBridge::Send(std::string objectName, std::string message, std::string text) {
    auto& data = Data();
    std::lock_guard lock(data.m_queueMutex);
    data.m_queue.push_back({std::move(objectName), std::move(message), std::move(text)});
}

void PhoneBridge::Pump() {
    // Without a runtime there is no one to receive; messages wait for the next one.
    if (!Runtime::Exists()) return;
    std::vector<Message> due;
    {
        auto& data = Data();
        std::lock_guard lock(data.m_queueMutex);
        due.swap(data.m_queue);
    }
    for (const Message& m : due) {
        if (GameObject* receiver = FindReceiver(m.m_strObject))
            receiver->SendMessage(m.m_strName, m.m_strText);
        else
            Log::Warningf("PhoneBridge warning, no object named '{}' for message '{}'.", m.m_strObject, m.m_strName);
    }
}

void PhoneBridge::Reset() {
    auto& data = Data();
    data.m_adapters.clear();
    std::lock_guard lock(data.m_queueMutex);
    data.m_queue.clear();
}

}  // namespace Korvane::Engine
