// Feeds arbitrary bytes to the static table readers and to the settings, tips, word-list and position-file
// parsers. The first byte picks the reader; the rest is the file. Any crash, hang or outsized allocation is a
// fault: broken data must only end in fewer rows and a logged error.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string_view>

#include "core/log/debug_ex.h"
#include "resources/data/chat_deny_mgr.h"
#include "resources/data/config_ini.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"

namespace {

using namespace Korvane::Qev::Data;

// Takes one table manager through its whole life on the input: built, loaded, destroyed. A manager
// type fits if it can be built from two strings, has a Load taking a TableReader and has a
// Destroy. The manager is local, so its own rows start from nothing for each input.
template <class Mgr>
void Table(std::span<const std::uint8_t> bytes) {
    Mgr mgr("", "");
    TableReader reader(bytes);
    mgr.Load(reader);
    // Called by hand so that teardown also runs over whatever rows broken input has left behind.
    mgr.Destroy();
}

void Settings(std::string_view text) {
    static const auto path = std::filesystem::temp_directory_path() / "qev_fuzz_settings.ini";
    // Binary mode writes the bytes unchanged, and trunc removes the tail of a longer earlier
    // input. The stream is a temporary, so it is closed at the end of this statement, before
    // LoadIni opens the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    ConfigIni ini;
    ini.LoadIni(path.string(), path.string() + ".seed", false, false);
    // The results are ignored: a lookup followed by a write to the same key only has to survive
    // whatever the load produced.
    ini.GetInt("A", "B", 1);
    ini.SetString("A", "B", "value");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no selector byte, and size - 1 below would wrap round to a huge length.
    if (size == 0) return 0;
    // Both views look into the fuzzer's own buffer without a copy, so they hold only during this
    // call.
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    // Remainders 0 to 26 have a case of their own and 27 falls to the default: a first byte of 54
    // gives 26, and 55 gives 27. Changing the divisor or the numbering changes which reader a
    // saved input reaches.
    switch (data[0] % 28) {
        case 0:
            Table<Item::ItemDataMgr>(bytes);
            break;
        case 1:
            Table<Equipment::EquipmentDataMgr>(bytes);
            break;
        case 2:
            Table<Monster::MonsterDataMgr>(bytes);
            break;
        case 3:
            Table<Monster::MonsterSkillDataMgr>(bytes);
            break;
        case 4:
            Table<Mission::MissionDataMgr>(bytes);
            break;
        case 5:
            Table<Guide::GuideDataMgr>(bytes);
            break;
        case 6:
            Table<Map::MapDataMgr>(bytes);
            break;
        case 7:
            Table<RoleLv::RoleLvDataMgr>(bytes);
            break;
        case 8:
            Table<CreateRole::CreateRoleDataMgr>(bytes);
            break;
        case 9:
            Table<CreateRole::RandomNameDataMgr>(bytes);
            break;
        case 10:
            Table<Food::FoodDataMgr>(bytes);
            break;
        case 11:
            Table<GmCmd::GmCmdDataMgr>(bytes);
            break;
        case 12:
            Table<Buff::BuffDataMgr>(bytes);
            break;
        case 13:
            Table<Buff::RoleAttributeDataMgr>(bytes);
            break;
        case 14:
            Table<Compound::CompoundDataMgr>(bytes);
            break;
        case 15:
            Table<Skill::SkillDataMgr>(bytes);
            break;
        case 16:
            Table<WeaponCultivate::WeaponDataMgr>(bytes);
            break;
        case 17:
            Table<Adventure::AdventureDataMgr>(bytes);
            break;
        case 18:
            Table<Ammunition::AmmunitionDataMgr>(bytes);
            break;
        case 19:
            Table<Animation::Player::PlayerAniDataMgr>(bytes);
            break;
        case 20:
            Table<Bag::ItembagDataMgr>(bytes);
            break;
        case 21:
            Table<Bag::StorageboxDataMgr>(bytes);
            break;
        case 22:
            Table<Weather::CloudDataMgr>(bytes);
            break;
        case 23:
            Table<AmmoSpeedDataMgr>(bytes);
            break;
        case 24:
            Settings(text);
            break;
        case 25:
            Tips::SystemTips::ParseTips(text);
            Tips::SystemTips::Clear();
            break;
        case 26:
            Chat::ChatDenyMgr::ParseDeny(text, true);
            // The same bytes serve as the word list and as the message, so the filter meets text
            // that contains the words just parsed.
            Chat::ChatDenyMgr::FilterChatDeny(std::string(text));
            break;
        default:
            Mission::MissionDataMgr::ParseMonsterPos(text);
            break;
    }
    // The mission calls above include one made without an object, so this reset follows every
    // input, whichever reader ran.
    Mission::MissionDataMgr::ResetForTests();
    // Drops the errors logged for this input, which would otherwise pile up over a long run.
    Korvane::Qev::Common::DebugEx::Clear();
    return 0;
}
