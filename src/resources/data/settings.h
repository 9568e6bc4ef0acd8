// The settings singletons: each owns one ConfigIni over one file of "Config/" and offers its values as typed
// properties. The server file is read from the package only; the others live as writable copies in the data
// folder, seeded from the package on first use. Each instance is made, and its file read, on first use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resources/data/config_ini.h"
#include "resources/data/keyed_rows.h"

namespace Korvane::Qev::Data::Setting {

/// Makes the instance of `T` on first use and reads its file; `Reset` drops it so the next use reads again.
template <class T>
class SettingSingleton {
public:
    static T& Instance() {
        auto& instance = Slot();
        if (!instance) {
            instance = std::make_unique<T>();
            instance->Read();
        }
        return *instance;
    }
    static void Reset() { Slot().reset(); }

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> s_Instance;
        return s_Instance;
    }
};

/// Loads `fileName` of "Config/": writable copy seeded from the package, or the package file itself.
void LoadSettingFile(ConfigIni& ini, std::string_view fileName, bool packagedOnly);

class GameConfigSetting : public SettingSingleton<GameConfigSetting> {
public:
    static GameConfigSetting& gameSetting() { return Instance(); }
    static bool IsThirdView() { return Instance().m_isThirdView; }
    static bool SetIsThirdView(bool value);
    void Read();

private:
    bool m_isThirdView = false;
    ConfigIni m_ConfigIni;
};

class GuideTempSettiong : public SettingSingleton<GuideTempSettiong> {
public:
    static GuideTempSettiong& guideTempSetting() { return Instance(); }
    static std::int32_t FinishGuideId() { return Instance().m_nGuideId; }
    static bool SetFinishGuideId(std::int32_t id);
    void Read();

private:
    std::int32_t m_nGuideId = 0;
    ConfigIni m_GuideConfig;
};

class LoginAccountSetting : public SettingSingleton<LoginAccountSetting> {
public:
    static LoginAccountSetting& loginSetting() { return Instance(); }
    /// Remembered accounts, most recent first.
    static const std::vector<std::string>& GetAccounts() { return Instance().m_Accounts; }
    static bool GetAccept() { return Instance().m_IsAccept; }
    static std::int32_t GetServerId() { return Instance().m_ServerId; }
    /// Remembers (at the front) or forgets an account, keeping at most the limit.
    static void SetAccounts(const std::string& account, bool isRemember);
    static void SetAccept(bool isAccept);
    static void SetServerId(std::int32_t serverId);
    void Read();

private:
    std::int32_t m_Count = 0;
    std::int32_t m_MaxAccountNum = 5;
    ConfigIni m_LoginConfig;
    std::vector<std::string> m_Accounts;
    std::int32_t m_ServerId = 0;
    bool m_IsAccept = true;
};

class RegionalSetting : public SettingSingleton<RegionalSetting> {
public:
    static RegionalSetting& regionalSetting() { return Instance(); }
    static std::int32_t LastRegionalID() { return Instance().m_LastRegionalId; }
    static std::int32_t LastRegionalType() { return Instance().m_LastRegionalType; }
    static bool SetLastRegionalID(std::int32_t id);
    static bool SetLastRegionalType(std::int32_t type);
    void Read();

private:
    std::int32_t m_LastRegionalId = 1;
    std::int32_t m_LastRegionalType = 1;
    ConfigIni m_RegionalConfig;
};

/// One dungeon field's best scores.
struct MissionCoreData {
    std::int32_t FieldId = 0;
    std::int32_t DmageCore = 0;
    std::int32_t HitCore = 0;
    std::int32_t HpCore = 0;
    std::int32_t TimeCore = 0;
};

class MissionCoreSetting : public SettingSingleton<MissionCoreSetting> {
public:
    static MissionCoreSetting& MissionCoreSettinf() { return Instance(); }
    /// The field's record, or null.
    static const MissionCoreData* GetCore(std::int32_t id);
    /// Stores or replaces the field's record and writes every record back.
    static void SetCore(const MissionCoreData& core);
    void Read();

private:
    std::unique_ptr<KeyedRows<std::int32_t, MissionCoreData>> m_RecodeCores;  // absent until a record exists
    ConfigIni m_MissionConfig;
};

class ServerSetting : public SettingSingleton<ServerSetting> {
public:
    static ServerSetting& serversetting() { return Instance(); }
    static const std::string& ServerIP() { return Instance().m_strServIP; }
    static std::int32_t ServerPort() { return Instance().m_nServPort; }
    static const std::string& UserSysUrl() { return Instance().m_strUserSysRootUrl; }
    static bool IsCompassOpen() { return Instance().m_IsCompassOpen; }
    static const std::string& CompassUrl() { return Instance().m_CompassUrl; }
    static const std::string& ImageServUrl() { return Instance().m_strImageServUrl; }
    /// The application secret that request signs are digested with: set in the file beside the server it belongs
    /// to, not in the code.
    static const std::string& AppSecret() { return Instance().m_strAppSecret; }
    /// Points this run at another server without touching the packaged file (a private test server).
    static void UseServer(const std::string& ip, std::int32_t port);
    static bool SetServerIP(const std::string& value);
    static bool SetServerPort(std::int32_t value);
    static bool SetUserSysUrl(const std::string& value);
    static bool SetIsCompassOpen(bool value);
    static bool SetCompassUrl(const std::string& value);
    static bool SetImageServUrl(const std::string& value);
    void Read();

private:
    std::string m_strServIP;
    std::int32_t m_nServPort = 0;
    std::string m_strUserSysRootUrl;
    bool m_IsCompassOpen = false;
    std::string m_CompassUrl;
    std::string m_strImageServUrl;
    std::string m_strAppSecret;
    ConfigIni m_ServerConfig;
};

class VersionSetting : public SettingSingleton<VersionSetting> {
public:
    static VersionSetting& serversetting() { return Instance(); }
    static std::int32_t VersionId() { return Instance().m_VersionId; }
    static const std::string& VersionName() { return Instance().m_VersionName; }
    void Read();

private:
    std::int32_t m_VersionId = 0;
    std::string m_VersionName;
    ConfigIni m_VersionConfig;
};

}  // namespace Korvane::Qev::Data::Setting
