/*
 * Covers the texts and settings that reach the player: the key and value tips with their
 * placeholders, item descriptions built from them, the channel record, the service terms and the
 * low-level table reader. The tips, the channel record and the terms are static state that stays
 * loaded between calls, so tests reset or unload it where a fresh read matters. Inputs are given
 * as text, as packaged files or as raw bytes, and failures are observed through log codes.
 */
#include "data_fixture.h"

#include "resources/data/channel_config.h"

namespace Korvane::Qev::Data {
namespace {

using Tips::SystemTips;

TEST_F(DataTest, TipsSplitAtTheFirstSeparatorAndKeepTheFirstOfAKey) {
    // The sample mixes the cases on purpose: a byte order mark at the start, blanks around key and
    // value, and all three line endings. "Formula=a=b" is split at its first "=", "{#n}" becomes a
    // line break, the second Greeting is ignored and the line without "=" is skipped.
    SystemTips::ParseTips(
        "\xEF\xBB\xBF"
        " \tGreeting \t=  Hello there \t\r\n"
        "Formula=a=b\r"
        "Two=first{#n}second\n"
        "Greeting=later\n"
        "no separator here\n"
        "\n"
        "=empty key\n"
        "Pair={#0} and {#1}");
    EXPECT_EQ(SystemTips::GetTipsContent("Greeting"), "Hello there");
    EXPECT_EQ(SystemTips::GetTipsContent("Formula"), "a=b");
    EXPECT_EQ(SystemTips::GetTipsContent("Two"), "first\nsecond");
    EXPECT_EQ(SystemTips::GetTipsContent(""), "empty key");
    EXPECT_EQ(SystemTips::GetTipsContent("Missing"), "Missing");
    EXPECT_EQ(SystemTips::GetTipsContent("Pair", {"x", "y"}), "x and y");
    // A parameter without a value leaves its placeholder in the text, while the ones after it are
    // still filled.
    EXPECT_EQ(SystemTips::GetTipsContent("Pair", {std::nullopt, "y"}), "{#0} and y");
    // A later placeholder is also filled inside an earlier parameter.
    EXPECT_EQ(SystemTips::GetTipsContent("Pair", {"<{#1}>", "y"}), "<y> and y");
    // An unknown key stands in for its own text, and the placeholders in it are filled all the
    // same.
    EXPECT_EQ(SystemTips::GetTipsContent("Missing{#0}", {"!"}), "Missing!");
}

TEST_F(DataTest, AMissingTipsFileLeavesEveryKeyAsItsOwnText) {
    SystemTips::LoadTips();
    EXPECT_EQ(CountCode(3017601), 1);
    EXPECT_EQ(SystemTips::GetTipsContent("Error_Code_5"), "Error_Code_5");
    // The file's absence is the one report: the keys it would have held are not each a gap of their own.
    EXPECT_EQ(CountCode(3017602), 0);
}

TEST_F(DataTest, AKeyTheLoadedTableLacksIsAnErrorOnceAKey) {
    SystemTips::ParseTips("Known=Here\n");
    // Interface code may ask for the same text in every frame. Two absent keys asked for three
    // times each must give two reports, not six.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(SystemTips::GetTipsContent("Error_Code_7"), "Error_Code_7");
        EXPECT_EQ(SystemTips::GetTipsContent("Chat_Title_{#0}", {"World"}), "Chat_Title_World");
        EXPECT_EQ(SystemTips::GetTipsContent("Known"), "Here");
    }
    EXPECT_EQ(CountCode(3017602), 2);
    EXPECT_TRUE(LoggedText("Error_Code_7"));
    // The report names the key as asked for, before "World" is filled in, so different parameters
    // still count as one absent key.
    EXPECT_TRUE(LoggedText("Chat_Title_{#0}"));
    EXPECT_EQ(Logged().back().m_type, Engine::LogType::Error);
}

TEST_F(DataTest, ItemDescriptionsFillTheirTagsFromTipsAndEquipment) {
    SystemTips::ParseTips(
        "Item_Name=<{#0}|{#1}>\nItem_Only_0=Common\nItem_Bind_1=Bound\nItem_Durable_More=Unbreakable\n"
        "Item_Ammo_None=Uses {#0}\nItem_AmmoType_Rifle=rifle rounds\n");
    Item::ItemInfo stone;
    stone.ItemName = "Stone";
    stone.SubTypeName = "Block";
    stone.Durable = -1;
    stone.BindType = 1;
    stone.Description = " [only] [bind] [durable][drawingblock]";
    // This description has no [name] tag, and the result starts with the Item_Name text filled
    // with name and subtype. A durability of -1 gives the Item_Durable_More text, and
    // [drawingblock] leaves nothing behind.
    EXPECT_EQ(stone.GetDefaultItemDescription(), "<Stone|Block> Common Bound Unbreakable");
    stone.Description = "[name] [durable] [magazine]";
    stone.Durable = 50;
    // With [name] present just the bare name is put in its place. A durability of 50 is shown as
    // [50/50].
    EXPECT_EQ(stone.GetDefaultItemDescription(), "Stone [50/50] [magazine]");  // no equipment row

    TableWriter equipment;
    equipment.I32(1).I32(3001).Str("Rifle").U8(0).U8(0).U8(1).Str("").U8(0).U8(0).U8(3).I32(0);
    equipment.U16(0).U16(0).U16(0).I32(0).F32(0).F32(0).F32(0).F32(0).F32(0).U8(30).U16(0).Str("").Str("");
    equipment.U16(0).I32(0).I32(0);
    // Eleven integers here and the two written above make up the thirteen that EquipmentRow in the
    // table tests writes at this place. Zeros cannot be left out, because the reader goes by
    // position alone.
    for (int i = 0; i < 11; ++i) equipment.I32(0);
    equipment.U8(0).Bool(false).Bool(false).U8(1).F32(0).F32(0);
    for (int i = 0; i < 25; ++i) equipment.I32(0);
    // The final zero is the count of the second section, which must be present even when that
    // section has no rows.
    equipment.U8(0).I32(0).I32(0).I32(0).F32(0).F32(0).F32(0).I32(0);
    // Descriptions look up the magazine and ammunition in the shared equipment manager, so the row
    // has to go there and not into a local one.
    Parse(StaticData::EquipmentMgr(), equipment);
    Item::ItemInfo rifle;
    rifle.ItemId = 3001;
    rifle.Description = "[name] [magazine] [ammo]";
    // The item's name was never set, so [name] gives nothing and the text starts with the blank
    // after it. The 30 is the magazine byte of the row.
    EXPECT_EQ(rifle.GetDefaultItemDescription(), " [0/30] Uses rifle rounds");
}

TEST_F(DataTest, ChannelRecordRoundTripsAndKeepsItsSecretsOutOfTheLog) {
    Setting::ChannelInfo written;
    written.SetCurChannel(Setting::EChannelInfo::Quillet);
    written.SetAdId("1234567");
    written.SetTesselKey("secret-tessel-key");
    written.SetChatAppKey("secret-chat-key");
    written.SetCrashReportId("abcdef0123");
    TableWriter w;
    written.Save(w);
    WritePackaged("Config/channel.bytes",
                  std::string_view(reinterpret_cast<const char*>(w.Bytes().data()), w.Bytes().size()));
    // Drops the record held in memory, so that the next Info call reads the file just written.
    Setting::ChannelConfig::Reset();
    const auto& info = Setting::ChannelConfig::Info();
    EXPECT_EQ(info.Name(), "Quillet");
    EXPECT_EQ(info.AdId(), "1234567");
    EXPECT_EQ(info.TesselKey(), "secret-tessel-key");
    EXPECT_EQ(info.ChatAppKey(), "secret-chat-key");
    EXPECT_EQ(info.CrashReportId(), "abcdef0123");
    EXPECT_TRUE(LoggedText("加载渠道信息--True"));
    EXPECT_TRUE(LoggedText("CrashReportId:abcdef0123"));
    // Both keys contain the word "secret", so this one search covers them both.
    EXPECT_FALSE(LoggedText("secret"));

    Setting::ChannelConfig::Reset();
    std::filesystem::remove(m_dir / "app/Config/channel.bytes");
    EXPECT_EQ(Setting::ChannelConfig::Info().Name(), "Internal");
    EXPECT_TRUE(LoggedText("加载渠道信息--False"));
    // Leaves no fallback record behind for whichever test asks for the channel next.
    Setting::ChannelConfig::Reset();
}

}  // namespace
}  // namespace Korvane::Qev::Data

namespace Korvane::Qev::Data {
namespace {

TEST_F(DataTest, ServiceTermsLoadOnDemandAndUnload) {
    using Service::ServiceTerms;
    // The content is static, so terms loaded by an earlier test are dropped first.
    ServiceTerms::UnloadServiceTerms();
    ServiceTerms::LoadServiceTerms();
    EXPECT_FALSE(ServiceTerms::Content().has_value());
    EXPECT_EQ(CountCode(3017001), 1);
    WritePackaged("Res/StaticData/serviceterms.txt", "Be kind.\nPlay fair.");
    // The failed load above left nothing behind, so a second call tries the file again.
    ServiceTerms::LoadServiceTerms();
    EXPECT_EQ(ServiceTerms::Content(), "Be kind.\nPlay fair.");
    WritePackaged("Res/StaticData/serviceterms.txt", "changed");
    // While terms are held, loading does not read the file again. The changed text would be seen
    // only after an unload.
    ServiceTerms::LoadServiceTerms();
    EXPECT_EQ(ServiceTerms::Content(), "Be kind.\nPlay fair.");
    ServiceTerms::UnloadServiceTerms();
    EXPECT_FALSE(ServiceTerms::Content().has_value());
}

TEST(TableReader, BrokenDataFailsTheReaderInsteadOfInventingValues) {
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"short int", {1, 2, 3}},
        {"negative string count", {0xFF, 0xFF, 'a'}},
        {"string cut short", {5, 0, 'a', 'b'}},
    };
    for (const auto& [name, bytes] : cases) {
        TableReader reader(bytes);
        if (std::string_view(name) == "short int")
            EXPECT_EQ(reader.ReadI32(), 0) << name;
        else
            EXPECT_EQ(reader.ReadString(), "") << name;
        EXPECT_FALSE(reader.Ok()) << name;
        EXPECT_EQ(reader.ReadU8(), 0) << name;  // nothing is read after a failure
    }
    // Four 0xFF bytes are -1, then comes 9 with its low byte first, then a single byte of data.
    // Unlike a negative text length, a negative count does not fail the reader.
    const std::vector<std::uint8_t> counts{0xFF, 0xFF, 0xFF, 0xFF, 9, 0, 0, 0, 1};
    TableReader reader(counts);
    EXPECT_EQ(reader.ReadCount(), 0);  // a negative count is an empty list
    EXPECT_TRUE(reader.Ok());
    EXPECT_EQ(reader.ReadCount(4, 1), 0);  // nine elements cannot fit in one byte
    EXPECT_FALSE(reader.Ok());
}

}  // namespace
}  // namespace Korvane::Qev::Data
