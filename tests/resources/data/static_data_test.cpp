/*
 * Tests the start-up loading of the static tables, their use of the shared text loader, and the
 * chat word lists. The loading task is stepped by hand, and the logged codes and the table
 * contents show what each step did. The fixture's folder has no tables at first, so a test writes
 * just the files it needs, and every other table is expected to report its absence.
 */
#include "data_fixture.h"

#include "engine/tasks/task.h"

namespace Korvane::Qev::Data {
namespace {

using Common::DebugEx;

/// Stands in for the world's block table, which logs its own missing-file code.
class FakeBlockMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::StaticDataMgrBase;
    // Logs a code of its own, so the block table can be told apart from the tables that report
    // 3007301.
    void Load(const std::string& fileName) override { DebugEx::LogError("Load file failed." + fileName, 3008801); }
    void Load(TableReader&) override {}
    void Destroy() override {}
};

TEST_F(DataTest, StartUpLoadsOneTableAFrameAndFinishesWithEveryFileAbsent) {
    StaticData::SetWorldTableFactory([](WorldTable table, std::string dir, std::string ext) {
        return table == WorldTable::Block ? std::unique_ptr<StaticDataMgrBase>(new FakeBlockMgr(dir, ext))
                                          : std::unique_ptr<StaticDataMgrBase>(new RawTableMgr(dir, ext));
    });
    // The fixture has already reset the tables, but the factory was not set then. Resetting again
    // makes the managers come from the new factory.
    StaticData::ResetForTests();
    // Taken before loading, so the comparison further down proves that loading fills the existing
    // manager and does not replace it.
    auto& early = StaticData::ItemMgr();

    auto task = StaticData::LoadStaticData();
    int yields = 0;
    while (task.Step()) ++yields;
    // The step that finishes does not count as a yield, so 25 yields mean 26 steps. The codes add
    // up the same way, 25 ordinary ones and one from the block table.
    EXPECT_EQ(yields, 25);
    EXPECT_EQ(CountCode(3007301), 25);
    EXPECT_EQ(CountCode(3008801), 1);
    // Every table is read through the text loader, which reports each missing file and forgets it again.
    int missing = 0;
    for (const auto& record : Logged())
        missing += record.m_text.find("TxtAssetPack LoadAssetPack, File not exists : file://") != std::string::npos;
    EXPECT_EQ(missing, 25);
    EXPECT_FALSE(LoggedText("not ContainsKey"));
    EXPECT_EQ(&early, &StaticData::ItemMgr());
    EXPECT_EQ(StaticData::RoleAttributeMgr().GetRoleAttributeInfo(), nullptr);
    // The factory is static and would otherwise still be in force for later tests.
    StaticData::SetWorldTableFactory({});
}

TEST_F(DataTest, StartUpLoadsBlockFirstAndRoleAttributesInTheLastStep) {
    TableWriter attributes;
    attributes.I32(1).I32(50);
    for (int i = 0; i < 22; ++i) attributes.F32(1);
    WriteTable("roleattributes", attributes);
    auto task = StaticData::LoadStaticData();
    for (int step = 1;; ++step) {
        const bool more = task.Step();
        // Checked after every step, so the attributes must be absent through step 25 and present
        // after step 26, the one where Step returns false.
        EXPECT_EQ(StaticData::RoleAttributeMgr().GetRoleAttributeInfo() != nullptr, step == 26) << step;
        if (!more) {
            EXPECT_EQ(step, 26);
            break;
        }
    }
    EXPECT_NE(StaticData::RoleAttributeMgr().GetRoleAttributeInfo(), nullptr);
    EXPECT_TRUE(LoggedText("Load file failed.block"));
    EXPECT_FALSE(LoggedText("Load file failed.roleattributes"));
}

TEST_F(DataTest, TablesAreTheTextLoadersFilesHeldByBareName) {
    TableWriter rows;
    rows.I32(1).I32(20).I32(900).I32(5);
    // Two files share the bare name: this one holds no rows, the one in Other holds a row for
    // level 20. Finding that row later shows which bytes the table was given.
    WriteTable("rolelv", TableWriter().I32(0));
    const auto& bytes = rows.Bytes();
    WritePackaged("Other/rolelv.bytes", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // While another holder keeps "rolelv" from another folder, the table gets those bytes and gives back only its
    // own hold.
    auto& texts = Loader::TextLoader::Instance();
    texts.LoadText("rolelv", "bytes", "Other/");
    StaticData::RoleLvMgr().Load("rolelv");
    ASSERT_NE(StaticData::RoleLvMgr().GetRoleLevelInfo(20), nullptr);
    EXPECT_EQ(StaticData::RoleLvMgr().GetRoleLevelInfo(20)->RoleHp, 5);
    // The table has already given up its hold, yet the buffer remains because of the LoadText
    // above. Only the matching UnloadText frees it.
    ASSERT_NE(texts.GetBuffer("rolelv"), nullptr);
    texts.UnloadText("rolelv");
    EXPECT_EQ(texts.GetBuffer("rolelv"), nullptr);
}

TEST_F(DataTest, ChatWordListsLoadOnceAndTheAdditionalFlagFillsTheMaskingList) {
    WritePackaged("Res/StaticData/chatdeny.txt",
                  "\xEF\xBB\xBF"
                  "bad\r\nAB\nabc\n  \nBad\n");
    WritePackaged("Res/StaticData/chatdenyadditional.txt", "admin\n");
    StaticData::LoadChatDeny();
    // The byte order mark, the carriage return and the blank line are dropped, and "bad" and "Bad"
    // become one entry. ABC comes before AB although the file lists it later; with AB first,
    // "xabcx" would become "x**cx".
    EXPECT_EQ(Chat::ChatDenyMgr::FilterWords(), (std::list<std::string>{"BAD", "ABC", "AB"}));
    WritePackaged("Res/StaticData/chatdeny.txt", "other\n");
    // The second call does not read the changed file, so the list still has its three words.
    StaticData::LoadChatDeny();
    EXPECT_EQ(Chat::ChatDenyMgr::FilterWords().size(), 3u);

    using Chat::ChatDenyMgr;
    EXPECT_EQ(ChatDenyMgr::FilterChatDeny("xabcx"), "x***x");
    EXPECT_EQ(ChatDenyMgr::FilterChatDeny("abab"), "****");
    EXPECT_EQ(ChatDenyMgr::FilterChatDeny("Not bad at all"), "Not *** at all");
    // A word from the additional file is left unmasked in chat, but CheckChatDeny finds it, even
    // inside a longer name and in another case.
    EXPECT_EQ(ChatDenyMgr::FilterChatDeny("Admin here"), "Admin here");
    EXPECT_TRUE(ChatDenyMgr::CheckChatDeny("TheAdmin"));
    EXPECT_FALSE(ChatDenyMgr::CheckChatDeny(""));
    EXPECT_FALSE(ChatDenyMgr::CheckChatDeny("good name"));
}

TEST_F(DataTest, MaskingCountsCharactersNotBytes) {
    // The word is two characters but six bytes in UTF-8, so masking by bytes would give six stars
    // in place of two.
    Chat::ChatDenyMgr::ParseDeny("坏蛋\n", true);
    EXPECT_EQ(Chat::ChatDenyMgr::FilterChatDeny("你是坏蛋!"), "你是**!");
}

}  // namespace
}  // namespace Korvane::Qev::Data
