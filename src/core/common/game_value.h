// The fixed numbers and names that several parts of the client share: chunk and view sizes, table and settings
// file names, template and bundle names, special item ids and tuning values. All are class-wide and read
// directly; only the screen-centre marker changes during a run.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/math/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"

namespace Korvane::Qev::Common {

// Gives the client one place to read sizes, names, ids and tuning values from, with no object to
// create and no set-up call. The constexpr members can stand in constant expressions; the later
// const group is mostly for reading at run time. The one piece of changing state is the marker
// slot at the end: its setter takes a transform but keeps a reference to the object that owns it,
// and its getter goes from that object back to the transform. Until the setter has run the getter
// answers null, so a reader has to test the result.
class GameValue {
public:
    // Any attempt to create an instance fails to compile; the members are reached through the
    // class name.
    GameValue() = delete;

    // Chunk, terrain and view.
    static constexpr std::uint16_t ChunkXLength = 16;
    // A chunk holds 16 * 256 * 16 = 65536 cells, which exactly fills a uint16 block index. The
    // last cell (15, 255, 15) gets 15 + 15 * 16 + 255 * 256 = 65535 from the formula of
    // GameFunc::GetBlockIndexByCoord, so raising any of the three lengths would make indices wrap.
    static constexpr std::uint16_t ChunkYLength = 256;
    static constexpr std::uint16_t ChunkZLength = 16;
    // 4096 is 256 times ChunkXLength. Keep it a whole multiple of the chunk length, or the last
    // chunk along the axis would be cut short.
    static constexpr std::uint16_t TerrainXLength = 4096;
    static constexpr std::uint16_t TerrainZLength = 4096;
    // 256 is one more than a byte can hold, so the length needs a uint16 even though the
    // coordinates 0 to 255 fit in a uint8.
    static constexpr std::uint16_t BuildingXLength = 256;
    static constexpr std::uint16_t BuildingZLength = 256;
    static constexpr std::int32_t ChunkViewDistanceHome = 9;
    static constexpr std::int32_t ChunkViewDistanceGameCopy = 17;
    static constexpr std::int32_t ChunkViewDistanceWorld = 21;
    static constexpr std::int32_t ChunkViewForwardLineWeight = 3;
    static constexpr float ChunkDynamicCheckTimeSpan = 1.0f;
    static constexpr float BuildingViewDistance = 80.0f;
    static constexpr float BuildingDynamicCheckTimeSpan = 1.0f;
    static constexpr float MAINCAMERA_FIELDOPVIEW = 60.0f;

    // File stems of the record tables and text tables.
    static constexpr std::string_view STATIC_DATA_SYSTEM_TIPS = "systemtips";
    // Being a view of a whole literal, each name here lives for the entire run and its data() ends
    // in a null character; a substr of it loses that second property.
    static constexpr std::string_view STATIC_DATA_CHAT_DENY = "chatdeny";
    // Begins with the whole of "chatdeny", so tables must be told apart by comparing full names,
    // not prefixes. The same holds for "block" and "blockdropout".
    static constexpr std::string_view STATIC_DATA_CHATADDITION_DENY = "chatdenyadditional";
    static constexpr std::string_view STATIC_DATA_SERVICE = "serviceterms";
    static constexpr std::string_view STATIC_DATA_BLOCK = "block";
    static constexpr std::string_view STATIC_DATA_BLOCKDROPOUT = "blockdropout";
    static constexpr std::string_view STATIC_DATA_ITEM = "item";
    static constexpr std::string_view STATIC_DATA_ROLELV = "rolelv";
    static constexpr std::string_view STATIC_DATA_COMPOUND = "compound";
    static constexpr std::string_view STATIC_DATA_MAP = "map";
    static constexpr std::string_view STATIC_DATA_BAG = "itembag";
    static constexpr std::string_view STATIC_DATA_EQUIPMENT = "equipment";
    static constexpr std::string_view STATIC_DATA_PLAYERANIMATION = "roleanimation";
    // Stands among the table stems without the STATIC_DATA_ prefix, so a text search for that
    // prefix passes over it, as it does over STAIC_DATA_ADVENTURE.
    static constexpr std::string_view GM_CMD = "gmcmd";
    static constexpr std::string_view STATIC_DATA_CLOUD = "clouddata";
    static constexpr std::string_view STATIC_DATA_AMMUNITION = "ammunition";
    static constexpr std::string_view STATIC_DATA_GUIDE = "guide";
    static constexpr std::string_view STATIC_DATA_MONSTER = "monster_info";
    static constexpr std::string_view STATIC_DATA_BUFF = "buff";
    static constexpr std::string_view STATIC_DATA_FOOD = "food";
    static constexpr std::string_view STATIC_DATA_ROLE = "rolecreate";
    static constexpr std::string_view STATIC_DATA_RANDOMNAME = "randomname";
    static constexpr std::string_view STATIC_DATA_MONSTERSKILL = "monsterskill";
    static constexpr std::string_view STATIC_DATA_STORAGEBOX = "storagebox";
    static constexpr std::string_view STAIC_DATA_ADVENTURE = "adventure";
    static constexpr std::string_view STATIC_DATA_MOUNT = "mount";
    static constexpr std::string_view STATIC_DATA_AMMO_SPEED = "ammospeed";
    static constexpr std::string_view STATIC_DATA_MISSION = "mission";
    static constexpr std::string_view STATIC_DATA_WEAPON = "weapon";
    static constexpr std::string_view STATIC_DATA_SKILL = "skill";
    static constexpr std::string_view STATIC_DATA_ROLEATTRIBUTE = "roleattributes";

    // Settings files; "channel" is the channel record.
    static constexpr std::string_view CONFIG_SERVER_SETTING = "server.ini";
    // Unlike the table stems above, this name already carries its extension, so nothing may be
    // appended when the path is built.
    static constexpr std::string_view CONFIG_GAME_SETTING = "gamesetting.yml";
    static constexpr std::string_view CONFIG_GUIDE = "guidetemp.yml";
    static constexpr std::string_view CONFIG_ACCOUNT_SETTING = "account.yml";
    static constexpr std::string_view CONFIG_MISSION_SETTING = "mission.yml";
    static constexpr std::string_view CONFIG_LASTREGIONAL_SETTING = "regional.yml";
    static constexpr std::string_view CONFIG_VERSION = "version.xml";
    // The one name in this group without an extension.
    static constexpr std::string_view CONFIG_CHANNEL_SETTING = "channel";

    // Asset and node names.
    static constexpr std::string_view ROLE_BONE = "role_bone";
    static constexpr std::string_view SHADER_OUTLINE = "Korvane/Outline/Colored_Blended";
    // A prefix to put in front of an asset name, not a name in itself.
    static constexpr std::string_view EQUIP_FIRSTVIEW_PREFIX = "fps_";
    static constexpr std::string_view SHOOT_POINT_NAME = "shootpoint";
    static constexpr std::string_view LIGHT_POINT_NAME = "lightpoint";

    // Numbers.
    static constexpr std::int32_t FRIEND_LIST_COUNT = 50;
    // Signed, so an index stepped back from the first page becomes -1 and still compares below
    // this minimum; in an unsigned 16-bit field it would wrap to 65535.
    static constexpr std::int16_t HOMELAND_PAGE_INDEX_MIN = 0;
    // Past the int16 maximum of 32767: kept in a signed 16-bit field this id would read as 46005 -
    // 65536 = -19531.
    static constexpr std::uint16_t OPEN_WORLD_BLOCK_ID = 46005;
    static constexpr std::uint8_t OPEN_WORLD_BLOCK_SUBID = 0;
    static constexpr std::int32_t CLICK_BUILDING_CD = 10;
    static constexpr float PLAYER_FALL_DOWN_MAX_HEIGHT = 3.0f;
    static constexpr std::int32_t CHAT_INFO_MAX_NUM = 25;
    static constexpr float CHAT_SEND_CD_TIME = 1.0f;
    static constexpr std::int32_t CHAT_FONT_SIZE = 14;
    static constexpr float CHAT_ITEM_GROUP_SPACE = 2.0f;
    // Ids of this size must stay in integers. A float steps by 8 in this range, so this id and
    // GIFTCARD_ITEMINFO_ITEMID would both round to 106990000 and become the same item.
    static constexpr std::int32_t CARD_ITEMINFO_ITEMID = 106990001;
    static constexpr std::int32_t GIFTCARD_ITEMINFO_ITEMID = 106990002;
    static constexpr std::int32_t HAND_ITEMINFO_ITEMID = 106980001;
    // Works together with DAY_MONMENTS: 24 of them at 50 seconds each come to 1200 seconds, or 20
    // minutes.
    static constexpr float MONMENTS_INSECONDS = 50.0f;
    static constexpr std::int32_t DAY_MONMENTS = 24;
    static constexpr std::uint16_t FARMING_SOILBLOCKID = 10000;
    static constexpr std::uint16_t FARMING_GRASSBLOCKID = 10001;
    static constexpr std::uint16_t FARMING_COBBLEID = 10008;
    // The farming ids are not one closed range, so compare them one by one. A test from 10000 to
    // 10115 would also take in CLOUD_BLOCK_ID, 10112, and would miss the water block at 33000.
    static constexpr std::uint16_t FARMING_FIELDBLOCKID = 10115;
    static constexpr std::uint16_t FARMING_WATERBLOCKID = 33000;
    static constexpr float FARMING_MAXDRYINGTIME = 600.0f;
    static constexpr std::uint8_t FARMING_BUILDINGID = 7;
    static constexpr std::uint8_t PASTURE_BUILDINGID = 5;
    static constexpr std::int32_t DEFAULT_RANGE = 2;
    static constexpr std::uint8_t SHORTCUT_GRIDCOUNT = 5;
    static constexpr std::uint8_t COMPOUND_OUT_GRIDID = 4;
    static constexpr std::uint8_t COMPOUND_FIELD_COUNT = 1;
    static constexpr std::int32_t BUILDING_GET_BLOCK_HP_ERRORCODE_FOUNDATION = 1105;
    static constexpr float ToopTipsOffset = 20.0f;
    // An int32 where the block ids above are uint16. Plain comparison works because the narrower
    // id is promoted, but a template that deduces one type from both, such as std::max, needs a
    // cast.
    static constexpr std::int32_t CLOUD_BLOCK_ID = 10112;
    static constexpr float BGM_FADESTOP_TIME = 0.6f;
    static constexpr float BGM_SPACE_TIME = 240.0f;
    static constexpr float BGM_VOLUME = 0.12f;
    static constexpr float MUSIC_VOLUME = 0.7f;

    // Values set once when the class is first used and never changed.
    inline static const std::string_view TEMPLATE_PLAYER_FIRST_PERSON = "pr_first_person_controller";
    inline static const std::string_view TEMPLATE_MONSTER_PERSON = "pr_monster_controller";
    inline static const std::string_view TEMPLATE_BOW_TRAJECTOR = "pr_bow_trajector";
    inline static const std::string_view TEMPLATE_BLOCK_MASK = "pr_block_mask";
    inline static const std::string_view TEMPLATE_ROBOT_PERSON = "pr_robot_controller";
    inline static const std::string_view TEMPLATE_MAP_AIRWAIL = "pr_map_airwail";
    // A const float, unlike a constexpr one, cannot be used in a static_assert or another constant
    // expression. The const integers below can, because they are initialised with constants.
    inline static const float GRID_CLICK_TIME = 0.1f;  // seconds between bag clicks
    inline static const std::int32_t ITEMBAG_GRID_COUNT = 20;
    inline static const std::int32_t OTHERBAG_GRID_COUNT = 25;
    inline static const std::string_view CREATE_ROLE_ANIBUNDLE = "a_createrole";
    inline static const std::string_view ANI_AOE_SUFFIX_DOWN = "_d";
    inline static const std::string_view ANI_AOE_SUFFIX_UP = "_u";
    inline static const std::int32_t PAYITEM_MASTERY = 109090003;
    inline static const std::int32_t WEAPON_RISINGSTAR_POWER_ID = 109090018;
    inline static const std::int32_t ITEM_EXP_ID = 43950405;
    inline static const std::string_view ROLO_HEADSPRITE_PREFIX = "t_lobby_head_";
    inline static const std::int32_t AMMO_DEFAULT_ID = 100001;
    inline static const std::int32_t MAGICPOINT_ID = 43950401;
    // Half a unit on x and z, and a little over one and a half on y: added to (3, 10, 7) it gives
    // (3.5, 11.52, 7.5).
    inline static const Engine::Vec3 PASTURE_PUT_OFFSET{0.5f, 1.52f, 0.5f};
    // One visible character but three UTF-8 bytes, so size() is 3. The escapes keep the bytes the
    // same whatever encoding the source is read in.
    inline static const std::string_view INFINITE_COUNT = "\xe2\x88\x9e";  // the infinity sign
    inline static const std::uint8_t KEY_TIPS_TIME = 5;                    // seconds
    inline static const std::int32_t KEY_MAX_LIMIT = 20;
    // Minutes, while KEY_TIPS_TIME above is in seconds, so convert before mixing them: one key
    // takes 12 * 60 = 720 seconds, and KEY_MAX_LIMIT keys take 20 * 12 = 240 minutes, or four
    // hours.
    inline static const float KEY_RELAX_TIME = 12.0f;  // minutes per dungeon key
    inline static const std::uint16_t SURVIVRBATTLE_AIRWALL_MAXHEIGHT = 91;
    // The same number as ChunkYLength but written out separately, so a change to the chunk height
    // has to be repeated here if the two are to stay equal.
    inline static const std::uint16_t AIRWALL_TOPNORMAL_HEIGHT = 256;
    inline static const std::uint16_t AIRWALL_SIZE_NORMAL = 512;
    inline static const std::uint16_t AIRWALL_SIZE_VIRTUAL = 650;
    inline static const std::int32_t ROLETREASURE_BLOCKID = 44221;
    inline static const float SHOTMASK_GUN_TIME = 3.0f;    // seconds
    inline static const float SHOTMASK_ARROW_TIME = 5.0f;  // seconds; arrows leave no mark, so nothing reads it
    inline static const std::int32_t MISSION_OFFSET = 5;   // seconds

    /// The HUD's screen-centre marker; null until the cross-hair control has started, or once it is gone.
    static Engine::Transform* ScreenCenterPoint() {
        // Fetched once into a local, so the null test and the use below look at the same pointer.
        Engine::GameObject* owner = s_screenCenterPoint.Get();
        return owner ? &owner->GetTransform() : nullptr;
    }
    // The latest call wins. The slot refers to the owning object and not to the transform passed
    // in, which is what lets the getter notice that the object has gone.
    static void SetScreenCenterPoint(Engine::Transform* marker) {
        // A null marker empties the slot. Owner() is reached only when there is a marker, so
        // passing null is a valid way to clear it.
        s_screenCenterPoint = marker ? Engine::Ref<Engine::GameObject>(&marker->Owner()) : nullptr;
    }

private:
    // Neither a lock nor an atomic guards this, so set and read it on one thread.
    inline static Engine::Ref<Engine::GameObject> s_screenCenterPoint;
};

}  // namespace Korvane::Qev::Common
