/*
 * Follows a call from the game to an SDK adapter and the answer back to a game object. Call runs
 * the adapter at once and returns its string. Send may come from another thread and leaves the
 * message waiting; RunFrame then delivers it by object name, and a component there gets it through
 * OnMessage. With no adapter set, Call returns an empty string and logs what was asked.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/phone_bridge.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine {
namespace {

class Receiver : public Component {
public:
    std::vector<std::string> m_got;

protected:
    void OnMessage(std::string_view name, std::string_view text) override {
        m_got.push_back(std::string(name) + ":" + std::string(text));
    }
};

/// Answers a login a little later, from its own thread, as an SDK would.
class LoginAdapter : public PhoneAdapter {
public:
    std::string Call(std::string_view method, std::string_view jsonArgs) override {
        m_calls.push_back(std::string(method) + " " + std::string(jsonArgs));
        // Joining makes sure the answer has been sent before Call returns, so the later check that
        // nothing has arrived yet really tests the waiting and not a slow thread.
        std::thread([] { PhoneBridge::Send("SdkLogin", "OnLogin", R"({"uid":"local-1"})"); }).join();
        return "accepted";
    }
    std::vector<std::string> m_calls;
};

TEST(PhoneBridge, CallsReachTheAdapterAndAnswersArriveOnTheMainThreadByObjectName) {
    Runtime runtime;
    std::vector<std::string> log;
    Log::SetHook([&](const LogRecord& r) { log.push_back(r.m_strText); });
    GameObject& receiverObject = GameObject::Create("SdkLogin");
    GameObject::DontDestroyOnLoad(receiverObject);
    auto& receiver = receiverObject.AddComponent<Receiver>();

    auto adapter = std::make_unique<LoginAdapter>();
    // Ownership moves to the bridge on the next line; this reference stays good until the adapter
    // is replaced.
    LoginAdapter& login = *adapter;
    PhoneBridge::SetAdapter("login", std::move(adapter));
    EXPECT_EQ(PhoneBridge::Call("login", "Login", R"({"channel":1})"), "accepted");
    EXPECT_EQ(login.m_calls, std::vector<std::string>{R"(Login {"channel":1})"});
    EXPECT_TRUE(receiver.m_got.empty()) << "answers wait for the frame";
    // Sent to a name no object has, which must end as a log line and not disturb the delivery to
    // SdkLogin.
    PhoneBridge::Send("Nobody", "OnLogin", "{}");
    runtime.RunFrame();
    EXPECT_EQ(receiver.m_got, std::vector<std::string>{R"(OnLogin:{"uid":"local-1"})"})
        << "delivered to the persistent object by name";

    // Without an adapter of its own an SDK's calls are written to the log.
    PhoneBridge::SetAdapter("login", nullptr);  // destroys the login adapter
    EXPECT_EQ(PhoneBridge::Call("login", "Login", "{}"), "");
    EXPECT_EQ(PhoneBridge::Call("ads", "Show", R"({"slot":"reward"})"), "");
    Log::Pump();
    const auto logged = [&](const std::string& part) {
        for (const auto& line : log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(logged("no object named 'Nobody'"));
    EXPECT_TRUE(logged(R"(PhoneBridge ads.Show {"slot":"reward"})"));
    // The hook refers to the local log vector and must not outlive it.
    Log::SetHook({});
    PhoneBridge::Reset();
}

}  // namespace
}  // namespace Korvane::Engine
