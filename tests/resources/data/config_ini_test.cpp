/*
 * Checks how ini files are parsed, edited and written back, and then the settings classes built on
 * them. Each test writes a file, loads it, changes something and compares the exact bytes on disk,
 * together with the number of error codes logged. The settings classes keep what they loaded in
 * static state. Reset drops it, so a Reset between a set and a get shows that the value really
 * reached the disk, and a Reset at the end keeps it out of later tests.
 */
#include "data_fixture.h"

#include "resources/data/config_ini.h"
#include "resources/data/settings.h"

namespace Korvane::Qev::Data {
namespace {

class ConfigIniTest : public DataTest {
protected:
    std::string Path(const std::string& name) { return (m_dir / "data" / name).string(); }
    // Binary mode keeps line ends and the byte order mark exactly as given. The folder must
    // already exist, because a stream does not create it.
    void Write(const std::string& name, std::string_view text) { std::ofstream(Path(name), std::ios::binary) << text; }
    // A file that cannot be opened reads as an empty string, so a missing file shows up as a
    // failed comparison.
    std::string Read(const std::string& name) {
        std::ifstream in(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The second path names a file that is never created, so there is no packaged copy to fall
    // back on. The last argument turns the line cipher on, which only the cipher test does.
    ConfigIni Load(const std::string& name) {
        ConfigIni ini;
        ini.LoadIni(Path(name), Path("absent.ini"), false, false);
        return ini;
    }
};

// Section and key names ignore case, and the two spellings of Main form one section in which the
// later name wins. A line with two separators defines no key, so Both gives the default, while a
// line starting with the separator defines the empty key.
TEST_F(ConfigIniTest, SectionsFoldAndMergeAndOnlySingleSeparatorLinesDefineKeys) {
    Write("a.ini",
          "Top=1\n[Main]\nName = Ann\n[main]\nname=Bea\nBoth=a=b\nplain text\n=empty\nBlank=\n[Other]\nName=Cy");
    ConfigIni ini = Load("a.ini");
    EXPECT_EQ(CountCode(3007101), 1);
    EXPECT_EQ(ini.GetString("MAIN", "name", "x"), "Bea");
    EXPECT_EQ(ini.GetString("Main", "Blank", "x"), "");
    EXPECT_EQ(ini.GetString("Main", "", "x"), "empty");
    EXPECT_EQ(ini.GetString("Main", "Both", "dflt"), "dflt");
    EXPECT_EQ(ini.Lines().front(), "Top=1");
    // Cy is not a number, so the default comes back and the failed conversion is logged. A key
    // that is present but blank, as above, returns its empty value and not the default.
    EXPECT_EQ(ini.GetInt("Other", "Name", 4), 4);
    EXPECT_EQ(CountCode(3007102), 1);
    EXPECT_TRUE(ini.GetBool("Main", "Flag", true));
}

TEST_F(ConfigIniTest, AChangeEditsOnlyTheValueAndReadsAddLinesInTheirSection) {
    Write("b.ini", "[View]\n  Third  =  True  \n[Other]\nThird=True");
    ConfigIni ini = Load("b.ini");
    // Asking for a missing key adds it with the default given. The new line goes at the end of its
    // own section, in upper case, and is in the file after the SetBool below.
    EXPECT_EQ(ini.GetString("View", "Added", "5"), "5");
    EXPECT_TRUE(ini.SetBool("View", "Third", false));
    // An edited line keeps its spacing and spelling, and the key of the same name in the other
    // section stays True. The rewritten file begins with a byte order mark, which the second load
    // must skip to find the first section.
    EXPECT_EQ(Read("b.ini"), "\xEF\xBB\xBF[View]\n  Third  =  False  \nADDED=5\n[Other]\nThird=True");

    ConfigIni again = Load("b.ini");
    EXPECT_EQ(again.GetString("View", "Added", "x"), "5");
    EXPECT_FALSE(again.GetBool("View", "Third", true));
    EXPECT_TRUE(again.GetBool("Other", "Third", false));
}

TEST_F(ConfigIniTest, ValuesTheSyntaxCannotCarryAreRefusedAndChangeNothing) {
    Write("c.ini", "[S]\nK=v");
    ConfigIni ini = Load("c.ini");
    for (const std::string_view bad : {"two\nlines", "cr\rhere", "a=b"}) {
        EXPECT_FALSE(ini.SetString("S", "K", bad)) << bad;
        EXPECT_EQ(ini.GetString("S", "K", "x"), "v");
    }
    EXPECT_FALSE(ini.SetString("S", "K=2", "v"));
    // Three refused values and one refused key make four records.
    EXPECT_EQ(CountCode(3007104), 4);
    // The missing byte order mark also shows that no rewrite took place.
    EXPECT_EQ(Read("c.ini"), "[S]\nK=v");
}

TEST_F(ConfigIniTest, AFailedWriteLeavesTheOldFileWholeAndIsReported) {
    Write("d.ini", "[S]\nK=v");
    ConfigIni ini = Load("d.ini");
    // The folder takes the temporary file's name, and the entry inside keeps it from being removed
    // as an empty folder. The new text therefore never gets as far as replacing the old file.
    std::filesystem::create_directory(Path("d.ini.tmp"));  // the temporary file cannot be made
    std::filesystem::create_directory(Path("d.ini.tmp/x"));
    EXPECT_FALSE(ini.SetString("S", "K", "new"));
    EXPECT_EQ(Read("d.ini"), "[S]\nK=v");
    EXPECT_EQ(CountCode(3007105), 1);
}

TEST_F(ConfigIniTest, AFileThatCouldNotBeReadWholeIsNeverRewritten) {
    // A stand-in cipher whose stored lines carry a prefix; a line without it ends the reading part-way.
    ConfigIni::SetLineCipher({[](const std::string& line) { return "enc:" + line; },
                              [](const std::string& line) -> std::optional<std::string> {
                                  // Returning no value marks a line that cannot be decoded, and
                                  // reading stops there. In the text below that is the third line,
                                  // so section S and K are known but Progress is not.
                                  if (!line.starts_with("enc:")) return std::nullopt;
                                  return line.substr(4);
                              }});
    const std::string original = "enc:[S]\nenc:K=v\nbroken\nenc:Progress=42";
    Write("e.ini", original);
    ConfigIni ini;
    ini.LoadIni(Path("e.ini"), Path("absent.ini"), false, true);
    EXPECT_FALSE(ini.LoadedWhole());
    EXPECT_EQ(ini.GetString("S", "K", "x"), "v");
    // Writing now would lose the lines after the break, so the call reports failure and the file
    // stays as it was. The new value still counts in memory.
    EXPECT_FALSE(ini.SetString("S", "K", "w"));
    EXPECT_EQ(ini.GetString("S", "K", "x"), "w");  // kept for the run
    EXPECT_EQ(CountCode(3007106), 1);
    EXPECT_EQ(Read("e.ini"), original);

    Write("f.ini", "enc:[S]\nenc:K=v");
    ConfigIni whole;
    whole.LoadIni(Path("f.ini"), Path("absent.ini"), false, true);
    EXPECT_TRUE(whole.SetString("S", "K", "w"));
    // Each line is enciphered on its own, and the byte order mark stands in front of the first one
    // unenciphered.
    EXPECT_EQ(Read("f.ini"),
              "\xEF\xBB\xBF"
              "enc:[S]\nenc:K=w");
    // The cipher is shared by all ConfigIni objects, so it is cleared for the tests that follow.
    ConfigIni::SetLineCipher({});
}

TEST_F(ConfigIniTest, APackagedFileChangesOnlyInMemory) {
    ConfigIni ini;
    const std::string packaged = (m_dir / "app/none.ini").string();
    // Passing the same path twice marks the file as the packaged one. Setting a value then
    // succeeds and is logged, but nothing is written.
    ini.LoadIni(packaged, packaged, false, false);
    EXPECT_TRUE(ini.SetString("S", "K", "v"));
    EXPECT_EQ(CountCode(3007103), 1);
    EXPECT_EQ(ini.GetString("S", "K", "x"), "v");
    EXPECT_FALSE(std::filesystem::exists(packaged));
}

TEST_F(ConfigIniTest, ChoosingThirdPersonWithNoShippedFileWritesThirtyBytes) {
    Setting::GameConfigSetting::Reset();
    EXPECT_FALSE(Setting::GameConfigSetting::IsThirdView());
    EXPECT_TRUE(Setting::GameConfigSetting::SetIsThirdView(true));
    const std::string text = Read("Config/gamesetting.yml");
    EXPECT_EQ(text, "\xEF\xBB\xBF[CAMERAVIEW]\nTHIRDVIEW=True");
    EXPECT_EQ(text.size(), 30u);
    Setting::GameConfigSetting::Reset();
    EXPECT_TRUE(Setting::GameConfigSetting::IsThirdView());
    Setting::GameConfigSetting::Reset();
}

TEST_F(ConfigIniTest, TheFirstUseCopiesThePackagedFileWhole) {
    WritePackaged("Config/guidetemp.yml", "\n[Guide]\n\nnote without separator\nGuideId = 12\n");
    Setting::GuideTempSettiong::Reset();
    EXPECT_EQ(Setting::GuideTempSettiong::FinishGuideId(), 12);
    // The copy keeps blank lines and lines that are no keys, and gets no byte order mark, so it is
    // a plain copy and not a rewrite from parsed values.
    EXPECT_EQ(Read("Config/guidetemp.yml"), "\n[Guide]\n\nnote without separator\nGuideId = 12\n");
    Setting::GuideTempSettiong::SetFinishGuideId(13);
    Setting::GuideTempSettiong::Reset();
    EXPECT_EQ(Setting::GuideTempSettiong::FinishGuideId(), 13);
    Setting::GuideTempSettiong::Reset();
}

TEST_F(ConfigIniTest, TheServerFileDefaultsToTheLoopbackAccountServer) {
    Setting::ServerSetting::Reset();
    EXPECT_EQ(Setting::ServerSetting::ServerIP(), "127.0.0.1");
    EXPECT_EQ(Setting::ServerSetting::ServerPort(), 8080);
    EXPECT_FALSE(Setting::ServerSetting::IsCompassOpen());
    Setting::ServerSetting::Reset();
    EXPECT_EQ(Setting::ServerSetting::AppSecret(), "");
    // The state is dropped before the packaged file appears, so the next getter loads afresh and
    // finds it. ServerIp occurs in two sections, which must not be mixed up.
    Setting::ServerSetting::Reset();
    WritePackaged("Config/server.ini",
                  "[Server]\nServerIp=10.0.0.2\nServerPort=9000\n[Image]\nServerIp=http://img\n[App]\nSecret=0a1b\n");
    EXPECT_EQ(Setting::ServerSetting::ServerPort(), 9000);
    EXPECT_EQ(Setting::ServerSetting::ImageServUrl(), "http://img");
    EXPECT_EQ(Setting::ServerSetting::AppSecret(), "0a1b");
    Setting::ServerSetting::Reset();
}

TEST_F(ConfigIniTest, RememberedAccountsMoveToTheFrontAndKeepTheLimit) {
    using Setting::LoginAccountSetting;
    LoginAccountSetting::Reset();
    EXPECT_TRUE(LoginAccountSetting::GetAccept());
    // Six names go in and five are kept, newest first, so "a" falls out.
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) LoginAccountSetting::SetAccounts(name, true);
    EXPECT_EQ(LoginAccountSetting::GetAccounts(), (std::vector<std::string>{"f", "e", "d", "c", "b"}));
    // Saving "d" again moves it to the front without a duplicate, giving d, f, e, c, b. Passing
    // false for "e" then removes that name.
    LoginAccountSetting::SetAccounts("d", true);
    LoginAccountSetting::SetAccounts("e", false);
    LoginAccountSetting::SetAccept(false);
    LoginAccountSetting::Reset();
    EXPECT_EQ(LoginAccountSetting::GetAccounts(), (std::vector<std::string>{"d", "f", "c", "b"}));
    EXPECT_FALSE(LoginAccountSetting::GetAccept());
    LoginAccountSetting::Reset();
}

TEST_F(ConfigIniTest, MissionRecordsStopAtTheFirstBadFieldId) {
    using Setting::MissionCoreSetting;
    std::filesystem::create_directories(m_dir / "data/Config");
    // Empty entries in the list are skipped, but "x" ends it, so 1003 is never reached. 1002 has
    // no section of its own and still gets a record.
    Write("Config/mission.yml", "[Mission]\nFieldId=1001,,1002,x,1003,\n[1001]\nHitCore=7\n");
    MissionCoreSetting::Reset();
    ASSERT_NE(MissionCoreSetting::GetCore(1001), nullptr);
    EXPECT_EQ(MissionCoreSetting::GetCore(1001)->HitCore, 7);
    EXPECT_NE(MissionCoreSetting::GetCore(1002), nullptr);
    EXPECT_EQ(MissionCoreSetting::GetCore(1003), nullptr);

    MissionCoreSetting::SetCore({2001, 1, 2, 3, 4});
    MissionCoreSetting::Reset();
    EXPECT_EQ(MissionCoreSetting::GetCore(2001)->TimeCore, 4);
    EXPECT_NE(MissionCoreSetting::GetCore(1002), nullptr);
    // Saving writes the list back from the records that were read, so the empty entry, "x" and
    // 1003 are gone and 2001 is added.
    EXPECT_NE(Read("Config/mission.yml").find("FieldId=1001,1002,2001,"), std::string::npos);
    MissionCoreSetting::Reset();
}

}  // namespace
}  // namespace Korvane::Qev::Data
