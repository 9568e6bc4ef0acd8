/*
 * Reads each settings file into the fields of its singleton and sends later changes back through
 * the same ConfigIni. The first call to Instance() makes the object and runs its Read, which loads
 * the file and then copies the values out with a fallback for each. From then on the getters use
 * only the fields, so a setter has to change both the field and the config entry to keep them in
 * step. ServerSetting also has UseServer, which changes the fields alone. Reset drops the
 * instance, and the next use reads the file again.
 */
#include "resources/data/settings.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "core/common/game_func.h"
#include "core/log/debug_ex.h"
#include "resources/data/data_files.h"

namespace Korvane::Qev::Data::Setting {

using Common::DebugEx;

namespace {

constexpr std::int32_t kDefaultServerPort = 8080;
constexpr std::string_view kDefaultServerIp = "127.0.0.1";
constexpr std::string_view kDefaultUserSysRootUrl = "http://127.0.0.1:8080/api/";
constexpr std::int32_t kDefaultMaxAccounts = 5;
// Read compares the stored agreement with this value and also uses it as the fallback, so a file
// without the entry counts as accepted.
constexpr std::int32_t kAccepted = 1;

std::string Text(const std::optional<std::string>& value) { return value.value_or(""); }

}  // namespace

// The file extension plays no part here: the yml, ini and xml names used below all go through the
// same LoadIni call.
void LoadSettingFile(ConfigIni& ini, std::string_view fileName, bool packagedOnly) {
    const std::string relative = std::string(AssetBundleDir::BUNDLE_PATH_CONFIG) + std::string(fileName);
    const std::string appPath = Common::GameFunc::GetAppDir() + relative;
    // The second path is the package's copy in both modes. With packagedOnly the first path is
    // that same file, so the writable folder is not involved.
    ini.LoadIni(packagedOnly ? appPath : Common::GameFunc::GetWritableDir() + relative, appPath, false, false);
}

void GameConfigSetting::Read() {
    LoadSettingFile(m_ConfigIni, "gamesetting.yml", false);
    m_isThirdView = m_ConfigIni.GetBool("CameraView", "ThirdView", false);
}

// The field is set before the config call and is not rolled back, so IsThirdView gives the new
// value even when this returns false. The other setters that return a bool work the same way.
bool GameConfigSetting::SetIsThirdView(bool value) {
    auto& self = Instance();
    self.m_isThirdView = value;
    return self.m_ConfigIni.SetBool("CameraView", "ThirdView", value);
}

void GuideTempSettiong::Read() {
    LoadSettingFile(m_GuideConfig, "guidetemp.yml", false);
    m_nGuideId = m_GuideConfig.GetInt("Guide", "GuideId", 0);
}

bool GuideTempSettiong::SetFinishGuideId(std::int32_t id) {
    auto& self = Instance();
    self.m_nGuideId = id;
    return self.m_GuideConfig.SetInt("Guide", "GuideId", id);
}

// Expects a fresh instance, as Instance() provides: accounts are appended to m_Accounts without
// clearing it first, so a second Read on the same object would list them twice.
void LoginAccountSetting::Read() {
    LoadSettingFile(m_LoginConfig, "account.yml", false);
    m_MaxAccountNum = m_LoginConfig.GetInt("Count", "MaxCount", kDefaultMaxAccounts);
    m_Count = m_LoginConfig.GetInt("Count", "Counts", 0);
    // Missing or empty sections are skipped, so the list can be shorter than m_Count. With Counts
    // at 3 and an empty Account1, the list holds the accounts of Account0 and Account2.
    for (std::int32_t i = 0; i < m_Count; ++i)
        if (const auto account = m_LoginConfig.GetString("Account" + std::to_string(i), "AccountID", std::nullopt);
            account && !account->empty())
            m_Accounts.push_back(*account);
    m_ServerId = m_LoginConfig.GetInt("ServerId", "Id", 0);
    m_IsAccept = m_LoginConfig.GetInt("Accept", "Agreement", kAccepted) == kAccepted;
}

// Erasing first means a remembered account moves to the front instead of appearing twice, and with
// isRemember false the erase is the whole change to the list. With a limit of 5, remembering f in
// a, b, c, d, e gives f, a, b, c, d, and e drops off the end.
void LoginAccountSetting::SetAccounts(const std::string& account, bool isRemember) {
    if (account.empty()) return;
    auto& self = Instance();
    std::erase(self.m_Accounts, account);
    if (isRemember) self.m_Accounts.insert(self.m_Accounts.begin(), account);
    while (static_cast<std::int32_t>(self.m_Accounts.size()) > self.m_MaxAccountNum) self.m_Accounts.pop_back();
    // Positions shift on nearly every change, so all sections are rewritten. After a removal the
    // sections past the end keep their old text, but the smaller Counts stops Read from reaching
    // them.
    for (std::size_t i = 0; i < self.m_Accounts.size(); ++i)
        self.m_LoginConfig.SetString("Account" + std::to_string(i), "AccountID", self.m_Accounts[i]);
    self.m_Count = static_cast<std::int32_t>(self.m_Accounts.size());
    self.m_LoginConfig.SetInt("Count", "Counts", self.m_Count);
}

void LoginAccountSetting::SetAccept(bool isAccept) {
    auto& self = Instance();
    self.m_IsAccept = isAccept;
    // Written as text but read back with GetInt, so the "1" here has to stay equal to kAccepted.
    self.m_LoginConfig.SetString("Accept", "Agreement", isAccept ? "1" : "0");
}

void LoginAccountSetting::SetServerId(std::int32_t serverId) {
    auto& self = Instance();
    self.m_ServerId = serverId;
    self.m_LoginConfig.SetInt("ServerId", "Id", serverId);
}

void RegionalSetting::Read() {
    LoadSettingFile(m_RegionalConfig, "regional.yml", false);
    m_LastRegionalId = m_RegionalConfig.GetInt("Regional", "LastRegionalID", 1);
    m_LastRegionalType = m_RegionalConfig.GetInt("Regional", "LastRegionalType", 1);
}

bool RegionalSetting::SetLastRegionalID(std::int32_t id) {
    auto& self = Instance();
    self.m_LastRegionalId = id;
    return self.m_RegionalConfig.SetInt("Regional", "LastRegionalID", id);
}

bool RegionalSetting::SetLastRegionalType(std::int32_t type) {
    auto& self = Instance();
    self.m_LastRegionalType = type;
    return self.m_RegionalConfig.SetInt("Regional", "LastRegionalType", type);
}

// FieldId holds a comma-separated list of field ids, and each id names the section with that
// field's scores. With an empty list m_RecodeCores stays null, which GetCore and SetCore both
// allow for.
void MissionCoreSetting::Read() {
    LoadSettingFile(m_MissionConfig, "mission.yml", false);
    const std::string ids = Text(m_MissionConfig.GetString("Mission", "FieldId", ""));
    if (ids.empty()) return;
    m_RecodeCores = std::make_unique<KeyedRows<std::int32_t, MissionCoreData>>();
    std::size_t start = 0;
    // For "3,12," the parts are "3", "12" and an empty one after the last comma, which is skipped.
    // The min turns a failed find into the end of the text, so the last part needs no comma, and
    // start then passes the size and ends the loop.
    while (start <= ids.size()) {
        const std::size_t end = std::min(ids.find(',', start), ids.size());
        const std::string_view part = std::string_view(ids).substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        MissionCoreData core;
        const auto [at, error] = std::from_chars(part.data(), part.data() + part.size(), core.FieldId);
        // The whole part must be a number, so "12x" is refused although from_chars reads 12 from
        // it. A bad or repeated id ends the load, and the records added before it stay.
        if (error != std::errc{} || at != part.data() + part.size() || m_RecodeCores->Contains(core.FieldId)) {
            DebugEx::LogError("MissionCoreSetting load, bad field id \"" + std::string(part) + "\" in " + ids);
            return;
        }
        const std::string section(part);
        core.DmageCore = m_MissionConfig.GetInt(section, "DmageCore", 0);
        core.HitCore = m_MissionConfig.GetInt(section, "HitCore", 0);
        core.HpCore = m_MissionConfig.GetInt(section, "HpCore", 0);
        core.TimeCore = m_MissionConfig.GetInt(section, "TimeCore", 0);
        m_RecodeCores->Add(core.FieldId, core);
    }
}

const MissionCoreData* MissionCoreSetting::GetCore(std::int32_t id) {
    const auto& cores = Instance().m_RecodeCores;
    return cores ? cores->Find(id) : nullptr;
}

void MissionCoreSetting::SetCore(const MissionCoreData& core) {
    auto& self = Instance();
    if (!self.m_RecodeCores) self.m_RecodeCores = std::make_unique<KeyedRows<std::int32_t, MissionCoreData>>();
    self.m_RecodeCores->Put(core.FieldId, core);
    std::string ids;
    self.m_RecodeCores->ForEach([&](std::int32_t id, const MissionCoreData& record) {
        // Each id is followed by a comma, including the last, which Read accepts because it skips
        // empty parts.
        ids += std::to_string(id) + ",";
        const std::string section = std::to_string(id);
        self.m_MissionConfig.SetInt(section, "DmageCore", record.DmageCore);
        self.m_MissionConfig.SetInt(section, "HitCore", record.HitCore);
        self.m_MissionConfig.SetInt(section, "HpCore", record.HpCore);
        self.m_MissionConfig.SetInt(section, "TimeCore", record.TimeCore);
    });
    self.m_MissionConfig.SetString("Mission", "FieldId", ids);
}

void ServerSetting::Read() {
    LoadSettingFile(m_ServerConfig, "server.ini", true);
    m_strServIP = Text(m_ServerConfig.GetString("Server", "ServerIp", std::string(kDefaultServerIp)));
    m_nServPort = m_ServerConfig.GetInt("Server", "ServerPort", kDefaultServerPort);
    m_strUserSysRootUrl =
        Text(m_ServerConfig.GetString("Server", "UserSysRootUrl", std::string(kDefaultUserSysRootUrl)));
    m_IsCompassOpen = m_ServerConfig.GetBool("Compass", "CompassOpen", false);
    m_CompassUrl = Text(m_ServerConfig.GetString("Compass", "CompassUrl", ""));
    // The Image section reuses the key name ServerIp, and only the section name keeps it apart
    // from the game server's entry.
    m_strImageServUrl = Text(m_ServerConfig.GetString("Image", "ServerIp", ""));
    m_strAppSecret = Text(m_ServerConfig.GetString("App", "Secret", ""));
}

// Instance() reads the file before the first assignment, so a later first use cannot overwrite
// these values. They last until Reset, since the config is not told about them.
void ServerSetting::UseServer(const std::string& ip, std::int32_t port) {
    Instance().m_strServIP = ip;
    Instance().m_nServPort = port;
}

bool ServerSetting::SetServerIP(const std::string& value) {
    Instance().m_strServIP = value;
    return Instance().m_ServerConfig.SetString("Server", "ServerIp", value);
}
bool ServerSetting::SetServerPort(std::int32_t value) {
    Instance().m_nServPort = value;
    return Instance().m_ServerConfig.SetInt("Server", "ServerPort", value);
}
bool ServerSetting::SetUserSysUrl(const std::string& value) {
    Instance().m_strUserSysRootUrl = value;
    return Instance().m_ServerConfig.SetString("Server", "UserSysRootUrl", value);
}
bool ServerSetting::SetIsCompassOpen(bool value) {
    Instance().m_IsCompassOpen = value;
    return Instance().m_ServerConfig.SetBool("Compass", "CompassOpen", value);
}
bool ServerSetting::SetCompassUrl(const std::string& value) {
    Instance().m_CompassUrl = value;
    return Instance().m_ServerConfig.SetString("Compass", "CompassUrl", value);
}
bool ServerSetting::SetImageServUrl(const std::string& value) {
    Instance().m_strImageServUrl = value;
    return Instance().m_ServerConfig.SetString("Image", "ServerIp", value);
}

void VersionSetting::Read() {
    LoadSettingFile(m_VersionConfig, "version.xml", false);
    m_VersionId = m_VersionConfig.GetInt("version", "versionId", 0);
    m_VersionName = Text(m_VersionConfig.GetString("version", "versionName", ""));
}

}  // namespace Korvane::Qev::Data::Setting
