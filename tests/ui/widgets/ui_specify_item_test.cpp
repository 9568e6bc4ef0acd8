/*
 * Drives item, cost and skill slots against an atlas bundle and data tables built anew for each
 * test. SetUp writes the bundle to a temporary directory, points the atlas loader at it, loads the
 * tables and starts collecting log entries. A refresh sets the count at once, but the icon comes
 * only when a worker thread has read the atlas, so tests wait with RunUntil before they look at
 * the sprite. DestroyItem empties a slot and gives its atlas reference back, which the tests
 * follow through the pack's reference count.
 */
#include "ui/widgets/ui_specify_item.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/common/game_value.h"
#include "core/log/debug_ex.h"
#include "engine/platform/time.h"
#include "engine/widgets/ui_fixture.h"
#include "resources/data/static_data.h"
#include "resources/data/table_writer.h"
#include "resources/loaders/typed_loaders.h"
#include "ui/widgets/ui_atlas.h"

namespace Korvane::Qev::UIStructure::Grid {
namespace {

namespace fs = std::filesystem;
using Engine::Vec2;
using Loader::AtlasLoader;

constexpr std::int32_t DIRT = 101;    // stacks to 64
constexpr std::int32_t SWORD = 301;   // one a stack
constexpr std::int32_t ARROWS = 601;  // ammunition that never runs out
constexpr std::int32_t PLAIN = 901;   // a row without an atlas
constexpr std::int32_t UNKNOWN = 5;
constexpr std::int32_t STAR = 1001;  // a skill

/// An 8 x 8 white page.
const std::string PAGE_PNG(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x08\x00\x00\x00\x08\x08\x06\x00\x00"
    "\x00\xc4\x0f\xbe\x8b\x00\x00\x00\x0f\x49\x44\x41\x54\x78\x9c\x63\xf8\x4f\x00\x30\x8c\x0c\x05\x00\x84\xb5\xff\x01"
    "\x74\x42\xd9\x80\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    72);

class SlotTest : public Engine::Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        if (IsSkipped()) return;
        // The atlas loader is a singleton that outlives a test, so each test uses an atlas name of
        // its own; a pack left from another test then cannot disturb the reference counts.
        m_strAtlas = std::string("atlas_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The process id keeps test processes that run side by side out of each other's directory,
        // which TearDown deletes whole.
        m_dir = fs::temp_directory_path() / ("qev_slots_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        WriteAtlas();
        AtlasLoader::Instance().InitAtlasLoader(m_dir.string() + "/");
        Data::StaticData::ResetForTests();
        Data::TableWriter items;
        // The table starts with its number of rows, so this has to change together with the
        // ItemRow calls below.
        items.I32(4);
        ItemRow(items, DIRT, Common::ItemType::Block, 1, 64, "icon_dirt", m_strAtlas);
        ItemRow(items, SWORD, Common::ItemType::Weapon, 0, 1, "icon_sword", m_strAtlas);
        ItemRow(items, ARROWS, Common::ItemType::Ammo, 1, 1, "icon_dirt", m_strAtlas);
        ItemRow(items, PLAIN, Common::ItemType::Material, 0, 1, "icon_dirt", "");
        Data::TableReader itemReader(items.Bytes());
        Data::StaticData::ItemMgr().Load(itemReader);
        Data::TableWriter skills;
        // After the row count and the id come the active icon, the inactive icon and the atlas.
        // The skill test depends on that order: inactive shows icon_dirt, active shows icon_sword.
        skills.I32(1).I32(STAR).Str("icon_sword").Str("icon_dirt").Str(m_strAtlas).Str("Star").Str("A star.");
        Data::TableReader skillReader(skills.Bytes());
        Data::StaticData::SkillDataMgr().Load(skillReader);
        // Entries from before this point are dropped first, so m_logged collects only what the
        // test itself causes.
        Common::DebugEx::Clear();
        Common::DebugEx::SetViewer(Common::Callback<std::string, std::string, Engine::LogType>::Keyed(
            this, 1, [this](std::string text, std::string, Engine::LogType) { m_logged.push_back(text); }));
    }
    void TearDown() override {
        // The viewer captures this fixture, so it has to be taken out before the fixture is
        // destroyed.
        Common::DebugEx::SetViewer({});
        Common::DebugEx::Clear();
        UITest::TearDown();
        // The tables are reset only after the base teardown, because a slot that is still filled
        // refers to its row through CurItemInfo.
        Data::StaticData::ResetForTests();
        fs::remove_all(m_dir);
    }

    // Writes one item row. The values carry no field names, so their order and widths are the
    // format and must match what the item table reads.
    static void ItemRow(Data::TableWriter& w, std::int32_t id, Common::ItemType type, std::int32_t param1,
                        std::uint8_t appendCount, std::string_view icon, std::string_view atlas) {
        w.I32(id).Str("item").U8(static_cast<std::uint8_t>(type)).U16(0).I32(param1).I32(0).U8(1).Str("About [name].");
        // The flag before appendCount is derived from it so that the two agree: 64 writes true, 1
        // writes false.
        w.Str(icon).U16(1).U8(1).Bool(appendCount > 1).U8(appendCount).Bool(true).Str(atlas).I16(-1).U8(0).U8(0);
        w.Str("Kind");
    }

    /// The atlas bundle: its template, the page and two sprites.
    void WriteAtlas() {
        const std::string& n = m_strAtlas;
        // The names tie the entries together: the template lists its sprites by name, and the
        // template and both sprites refer to the texture, which shares the atlas name.
        const std::vector<std::pair<std::string, std::string>> entries = {
            {"bundle.json", R"({"objects": [{"name": ")" + n + R"(", "type": "Template", "file": "a.template"},
                {"name": ")" + n +
                                R"(", "type": "Texture", "file": "page.png", "filter": "point", "wrap": "clamp"},
                {"name": "icon_dirt", "type": "Sprite", "file": "d.sprite"},
                {"name": "icon_sword", "type": "Sprite", "file": "s.sprite"}]})"},
            {"a.template", "<object name=\"" + n + "\"><UIAtlas m_Texture=\"" + n +
                               "\" m_Sprites=\"icon_dirt;icon_sword\"/></object>"},
            {"page.png", PAGE_PNG},
            {"d.sprite", R"({"texture": ")" + n + R"(", "rect": [0, 0, 4, 4], "border": [0, 0, 0, 0]})"},
            {"s.sprite", R"({"texture": ")" + n + R"(", "rect": [4, 0, 4, 8], "border": [0, 0, 0, 0]})"}};
        const fs::path path = m_dir / (n + ".template");
        int code = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        ASSERT_NE(archive, nullptr);
        for (const auto& [name, data] : entries) {
            // With a last argument of 0 libzip neither copies nor frees the buffer, and it reads
            // the bytes only in zip_close, so entries has to live until then.
            zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
            ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE), 0);
        }
        ASSERT_EQ(zip_close(archive), 0);
    }

    // Builds a cell with an icon and a count text as children and puts a slot of type T on the
    // cell. Children are placed relative to the cell: for a cell from 10,10 to 60,60 the icon runs
    // from 4,4 to 46,46, a margin of 4 on each side.
    template <class T = UI_Specify_Item>
    T& MakeSlot(const std::string& name, Vec2 min, Vec2 max) {
        auto& cell = MakeImage(name, min, max, {0.2f, 0.2f, 0.3f, 1});
        auto& icon =
            MakeImage(name + "_icon", {4, 4}, max - min - Vec2{4, 4}, Engine::Color::White(), &cell.GetGameObject());
        // The icon covers most of the cell, so it must not take pointer hits; a press in the
        // middle has to reach the cell, where the slot is.
        icon.SetRaycastTarget(false);
        auto& num = MakeRect(name + "_num", {0, 0}, max - min, &cell.GetGameObject())
                        .GetGameObject()
                        .AddComponent<Engine::Text>();
        // Fields are set before the slot wakes, as a template would.
        cell.GetGameObject().SetActive(false);
        auto& slot = cell.GetGameObject().template AddComponent<T>();
        SetIcon(slot, icon, num);
        cell.GetGameObject().SetActive(true);
        return slot;
    }
    /// Waits for the atlas read (a worker thread) to reach the slot.
    bool RunUntil(const std::function<bool()>& done) {
        // The first three passes run frames without sleeping; each later one adds a millisecond to
        // give the worker thread time. The wait therefore lasts about three seconds or more before
        // it gives up.
        for (int i = 0; i < 3000; ++i) {
            if (done()) return true;
            Frames();
            if (i > 2) usleep(1000);
        }
        // The last pass ends with a frame, so the condition is tested once more after it.
        return done();
    }
    int AtlasRefs() {
        auto* pack = AtlasLoader::Instance().Inner().GetAssetPack(m_strAtlas);
        // A pack that is not loaded counts as no references, so callers need not tell the two
        // cases apart.
        return pack ? pack->ReferCount() : 0;
    }
    // Counts the log entries that end with the given code; 7 would look for "--ErrCode:[7]".
    // Entries reach the viewer only through Process, so the pending ones are drained first.
    // m_logged is not emptied, so the count covers the whole test so far.
    int CountCode(std::int32_t code) {
        while (Common::DebugEx::PendingCount() > 0) Common::DebugEx::Process();
        const std::string tag = "--ErrCode:[" + std::to_string(code) + "]";
        int n = 0;
        for (const auto& text : m_logged) n += text.ends_with(tag) ? 1 : 0;
        return n;
    }
    // Defined after SlotFields, which it needs as a complete type.
    static void SetIcon(UI_Specify_Item& slot, Engine::Image& icon, Engine::Text& num);

    fs::path m_dir;
    std::string m_strAtlas;
    std::vector<std::string> m_logged;
};

/// Reaches the scene-set fields as the template loader would.
struct SlotFields : UI_Specify_Item {
    static void Set(UI_Specify_Item& slot, Engine::Image& icon, Engine::Text& num) {
        auto& s = static_cast<SlotFields&>(slot);
        s.m_Icon = &icon;
        s.m_NumTxt = &num;
    }
};
void SlotTest::SetIcon(UI_Specify_Item& slot, Engine::Image& icon, Engine::Text& num) {
    SlotFields::Set(slot, icon, num);
}

TEST_F(SlotTest, CountsShowForStacksAndEndlessAmmunitionOnly) {
    auto& slot = MakeSlot("slot", {10, 10}, {60, 60});
    // A stackable item shows its count unless it is 0, a one-a-stack item shows none, and the
    // endless ammunition shows the infinity sign whatever the count. An id without a row behaves
    // like a stackable item.
    const struct {
        std::int32_t id;
        std::uint16_t count;
        const char* shown;  // null: hidden
    } cases[] = {
        {DIRT, 1, "1"},
        {DIRT, 0, nullptr},
        {SWORD, 1, nullptr},
        {ARROWS, 0, "\xe2\x88\x9e"},
        {ARROWS, 7, "\xe2\x88\x9e"},
        {UNKNOWN, 3, "3"},
        {UNKNOWN, 0, nullptr},
    };
    for (const auto& c : cases) {
        slot.RefreshItem(c.id, c.count);
        EXPECT_EQ(slot.NumTxt()->Enabled(), c.shown != nullptr) << c.id << " x" << c.count;
        if (c.shown) {
            EXPECT_EQ(slot.NumTxt()->GetText(), c.shown) << c.id;
        }
        // The slot keeps the count it was given even when the text is hidden or shows the infinity
        // sign.
        EXPECT_EQ(slot.ItemNum(), c.count);
    }
    // Each refresh with an unknown id logs once, and the table above has two of them.
    EXPECT_EQ(CountCode(2039602), 2);
    slot.DestroyItem();
}

TEST_F(SlotTest, TheIconArrivesFromTheAtlasAndEachRefreshHoldsOneReference) {
    auto& slot = MakeSlot("slot", {10, 10}, {60, 60});
    slot.RefreshItem(DIRT, 5);
    EXPECT_FALSE(slot.Icon()->Enabled());  // the count is set at once, the icon when the atlas is in
    ASSERT_TRUE(RunUntil([&] { return slot.IconSprite() != nullptr; }));
    EXPECT_TRUE(slot.Icon()->Enabled());
    EXPECT_EQ(slot.Icon()->GetSprite(), slot.IconSprite());
    EXPECT_EQ(slot.IconSprite()->SpriteName(), "icon_dirt");
    EXPECT_EQ(AtlasRefs(), 1);

    // Refreshing again, to the same or another item, gives the last reference and sprite back first.
    for (std::int32_t id : {DIRT, SWORD, SWORD}) {
        slot.RefreshItem(id, 1);
        // The refresh has dropped the old sprite by now, so a sprite found here belongs to the new
        // request. SWORD comes twice in the list to cover both a changed and an unchanged id.
        ASSERT_TRUE(RunUntil([&] { return slot.IconSprite() != nullptr; }));
        EXPECT_EQ(AtlasRefs(), 1) << id;
    }
    // This is the rectangle given for icon_sword in the bundle, so the sprite really changed with
    // the item.
    EXPECT_EQ(slot.IconSprite()->PixelRect(), (Engine::RectInt{4, 0, 4, 8}));

    // An unknown id forgets the row and leaves the icon hidden.
    slot.RefreshItem(UNKNOWN, 2);
    EXPECT_EQ(slot.CurItemInfo(), nullptr);
    EXPECT_FALSE(slot.Icon()->Enabled());
    EXPECT_EQ(slot.IconSprite(), nullptr);
    EXPECT_EQ(AtlasRefs(), 0);
    // These frames give a late answer from the atlas the chance to switch the icon back on, which
    // it must not do.
    Frames(3);
    EXPECT_FALSE(slot.Icon()->Enabled());
}

TEST_F(SlotTest, AStackRecordLastsWhileTheIdStaysTheSame) {
    auto& slot = MakeSlot("slot", {10, 10}, {60, 60});
    ItemMsgInfo stack;
    stack.m_ItemId = DIRT;
    stack.m_nCount = 12;
    slot.RefreshItem(&stack);
    ASSERT_NE(slot.CurItemMsgInfo(), nullptr);
    EXPECT_EQ(slot.NumTxt()->GetText(), "12");
    slot.RefreshItem(nullptr);  // changes nothing
    EXPECT_EQ(slot.ItemNum(), 12);
    slot.RefreshItem(DIRT, 3);  // by id: the record stays
    EXPECT_NE(slot.CurItemMsgInfo(), nullptr);
    slot.RefreshItem(SWORD, 1);  // another id: it would describe the wrong item
    EXPECT_EQ(slot.CurItemMsgInfo(), nullptr);
    // Puts the record back, since the change to SWORD removed it; otherwise the check after
    // DestroyItem would pass without proving anything.
    slot.RefreshItem(&stack);
    slot.DestroyItem();
    EXPECT_EQ(slot.CurItemMsgInfo(), nullptr);
    EXPECT_EQ(slot.CurItemInfo(), nullptr);
    EXPECT_FALSE(slot.Icon()->Enabled());
    EXPECT_FALSE(slot.NumTxt()->Enabled());
    EXPECT_EQ(slot.ItemNum(), 0);
    EXPECT_EQ(AtlasRefs(), 0);

    // A row without an atlas is logged when the slot is emptied.
    slot.RefreshItem(PLAIN, 1);
    slot.DestroyItem();
    EXPECT_EQ(CountCode(1039601), 1);
}

/// Counts the tooltips a slot asks for.
struct TipSlot : UI_Specify_Item {
    // Replaces the base method without calling it, so requests are counted and no tooltip is
    // built.
    void OnShowTips() override { ++m_nShows; }
    int m_nShows = 0;
};

TEST_F(SlotTest, ASlotUnderThePointerAsksForTheNewItemsTooltipOnceItsIconArrives) {
    auto& slot = MakeSlot<TipSlot>("slot", {10, 10}, {60, 60});
    slot.RefreshItem(DIRT, 1);
    ASSERT_TRUE(RunUntil([&] { return slot.IconSprite() != nullptr; }));
    // The icon has arrived but no pointer is on the slot, so nothing is asked.
    EXPECT_EQ(slot.m_nShows, 0);
    Engine::TouchInput::Press(0, {30, 30});  // the finger rests on the slot
    Frames();
    EXPECT_EQ(slot.m_nShows, 1);
    slot.RefreshItem(SWORD, 1);
    ASSERT_TRUE(RunUntil([&] { return slot.IconSprite() != nullptr; }));
    // The finger has not moved, so this second request comes from the arrival of the icon and not
    // from entering the slot again.
    EXPECT_EQ(slot.m_nShows, 2);
    // With the tooltip off nothing is asked.
    slot.InitItemEvent(PointerCallback{}, PointerCallback{}, PointerCallback{}, false);
    slot.RefreshItem(DIRT, 1);
    ASSERT_TRUE(RunUntil([&] { return slot.IconSprite() != nullptr; }));
    EXPECT_EQ(slot.m_nShows, 2);
    Engine::TouchInput::Release(0, {30, 30});
    Frames(2);
    slot.DestroyItem();
}

// The press callback notes when the press arrived and the long-press callback notes when it fired,
// so the threshold of 0.2 seconds can be checked from both sides. The second round shows that a
// release makes the slot ready for another long press.
TEST_F(SlotTest, HoldingThePointerGivesOneLongPressAfterTheThreshold) {
    auto& slot = MakeSlot("slot", {10, 10}, {60, 60});
    double pressedAt = -1, firedAt = -1, lastFrame = -1;
    int presses = 0;
    const PointerCallback none;
    slot.InitItemEvent(
        none, PointerCallback::Keyed(&pressedAt, 0, [&](PointerEventData&) { pressedAt = Engine::Time::Now(); }), none,
        none, none, none);
    // The empty callbacks in this second call must leave the press callback of the first in place;
    // otherwise pressedAt would stay at -1 and the timing checks could not hold.
    slot.InitItemEvent(UI_Specify_Item::LongPressCallback::Keyed(&presses, 0,
                                                                 [&](UI_Specify_Item&) {
                                                                     ++presses;
                                                                     firedAt = Engine::Time::Now();
                                                                 }),
                       none, none, none, none, none);
    Frames();
    for (int round = 0; round < 2; ++round) {
        Engine::TouchInput::Press(0, {30, 30});
        for (int i = 0; i < 30 && presses == round; ++i) {
            // Taken before the frame runs, so when the loop ends it holds the time of the frame
            // before the one that fired.
            lastFrame = Engine::Time::Now();
            Frames();
        }
        ASSERT_EQ(presses, round + 1);
        EXPECT_GT(firedAt - pressedAt, 0.2);
        // With frames at 0.19 and 0.21 seconds after the press, the long press fires at 0.21 and
        // lastFrame gives 0.19. The small tolerance absorbs floating-point rounding.
        EXPECT_LE(lastFrame - pressedAt, 0.2 + 1e-9);  // the frame before did not fire
        Frames(10);
        EXPECT_EQ(presses, round + 1);  // one press, one long press
        Engine::TouchInput::Release(0, {30, 30});
        Frames(2);
    }
}

TEST_F(SlotTest, TheCostSlotComparesWhatTheBagsHoldWithTheNeed) {
    auto& slot = MakeSlot<UI_UseItemTip_Item>("cost", {10, 10}, {60, 60});
    // The need text is the slot's own; here the count text stands in for it.
    struct Fields : UI_UseItemTip_Item {
        static void Set(UI_UseItemTip_Item& s, Engine::Text& t) { static_cast<Fields&>(s).m_NeedNumTxt = &t; }
    };
    Fields::Set(slot, *slot.NumTxt());
    std::vector<std::int32_t> wanted;
    slot.InitItem(m_canvas, UI_UseItemTip_Item::GetMoreCallback::Keyed(&wanted, 0,
                                                                       [&](std::int32_t id) { wanted.push_back(id); }));
    // The second argument is the amount needed; the amount held comes from the bags, which are
    // empty here.
    slot.RefreshItem(DIRT, std::int32_t{5});
    EXPECT_FALSE(slot.Enough());
    // The text is held/needed, coloured #DB2828 when there is too little and #79FF5F when there is
    // enough.
    EXPECT_EQ(slot.NeedNumTxt()->GetText(), "<color=#DB2828>0</color>/5");
    slot.RefreshItem(Common::GameValue::MAGICPOINT_ID, std::int32_t{0});
    // A need of 0 is met by holding nothing.
    EXPECT_TRUE(slot.Enough());
    EXPECT_EQ(slot.NeedNumTxt()->GetText(), "<color=#79FF5F>0</color>/0");
    slot.RefreshItem(DIRT, std::int32_t{1});
    slot.OnGetMoreBtnClick();
    EXPECT_EQ(wanted, (std::vector<std::int32_t>{DIRT}));
    slot.DestroyItem();
    EXPECT_FALSE(slot.Enough());
    EXPECT_FALSE(slot.GetGameObject().ActiveSelf());
    // The emptied slot no longer has an item to ask for, so the click reports nothing and wanted
    // keeps its one entry.
    slot.OnGetMoreBtnClick();
    EXPECT_EQ(wanted.size(), 1u);
}

TEST_F(SlotTest, ASkillSlotShowsTheActiveOrInactiveIcon) {
    // The cell's own image serves as the skill icon, so the objects are built here and not by
    // MakeSlot. The field is set while the cell is inactive, before the slot wakes.
    auto& cell = MakeImage("skill", {10, 10}, {60, 60}, Engine::Color::White());
    cell.GetGameObject().SetActive(false);
    auto& slot = cell.GetGameObject().AddComponent<UI_Skill_Item>();
    struct Fields : UI_Skill_Item {
        static void Set(UI_Skill_Item& s, Engine::Image& i) { static_cast<Fields&>(s).m_SkillIcon = &i; }
    };
    Fields::Set(slot, cell);
    cell.GetGameObject().SetActive(true);
    slot.RefreshItem(STAR);
    ASSERT_TRUE(RunUntil([&] { return slot.IconSprite() != nullptr; }));
    EXPECT_EQ(slot.IconSprite()->SpriteName(), "icon_dirt");  // inactive
    slot.SetActive(true);
    // Checked without waiting: the atlas is already loaded, so the switch to the active icon is
    // immediate.
    EXPECT_EQ(slot.IconSprite()->SpriteName(), "icon_sword");
    slot.RefreshItem(STAR);
    // A second refresh with the same skill must not add to the reference count, or the single
    // DestroyItem below could not bring it to 0.
    EXPECT_EQ(AtlasRefs(), 1);
    slot.DestroyItem();
    EXPECT_EQ(AtlasRefs(), 0);
    EXPECT_FALSE(cell.Enabled());
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure::Grid
