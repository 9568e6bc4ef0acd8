// The way between the game and a phone's SDKs (adverts, login, payment, analytics). Calls go out by SDK name and
// method with JSON arguments to a replaceable adapter; answers come back as named text messages to a game object
// by name, delivered on the main thread at the start of a frame as GameObject::SendMessage. An SDK without an
// adapter of its own goes to the desktop adapter, which writes each call to the log.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Korvane::Engine {

/// One SDK's side of the bridge. Adapters may answer at once or later, from any thread, with PhoneBridge::Send.
class PhoneAdapter {
public:
    virtual ~PhoneAdapter() = default;
    /// Handles method with its JSON arguments; the result is an immediate answer (often empty).
    virtual std::string Call(std::string_view method, std::string_view jsonArgs) = 0;
};

/// Writes every call to the log and answers nothing.
class LogPhoneAdapter : public PhoneAdapter {
public:
    explicit LogPhoneAdapter(std::string sdk) : m_strSdk(std::move(sdk)) {}
    std::string Call(std::string_view method, std::string_view jsonArgs) override;

private:
    std::string m_strSdk;
};

class PhoneBridge {
public:
    /// Replaces the adapter of sdk; null restores the logging one.
    static void SetAdapter(std::string sdk, std::unique_ptr<PhoneAdapter> adapter);
    static PhoneAdapter* Adapter(std::string_view sdk);
    /// Calls method of sdk. Main thread.
    static std::string Call(std::string_view sdk, std::string_view method, std::string_view jsonArgs = "{}");
    /// Queues message for the object named objectName. Any thread.
    static void Send(std::string objectName, std::string message, std::string text);
    /// Delivers queued messages; the runtime does it once a frame. A message to an object that does not exist
    /// is logged as a warning and dropped. Main thread.
    static void Pump();
    /// Drops every adapter and queued message (the runtime's shutdown and tests).
    static void Reset();
};

}  // namespace Korvane::Engine
