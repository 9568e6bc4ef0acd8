/*
 * Drives a loader that keeps text files by bare name and counts their holders. A load of a held
 * name adds a holder without touching the disk, and the entry is forgotten when the last holder
 * lets go. The tests write real files below Dir(), then read the loader's state back after each
 * load and unload.
 */
#include "resources/loaders/text_loader.h"

#include "loader_fixture.h"

namespace Korvane::Qev::Loader::Testing {
namespace {

class TextLoaderTest : public LoaderFixture {
protected:
    void SetUp() override {
        LoaderFixture::SetUp();
        m_texts.InitTextLoader(Dir());
    }
    std::string TextOf(std::string_view name) {
        const Engine::Bytes* bytes = m_texts.GetBuffer(name);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
    }
    TextLoader m_texts;
};

TEST_F(TextLoaderTest, HeldFilesAreReadOnceByBareNameAndFreedWithTheLastHolder) {
    WriteFile("Res/StaticData/item.bytes", "first");
    WriteFile("Other/item.txt", "second");
    m_texts.LoadText("item", "bytes", "Res/StaticData/");
    // Folder and extension are no part of the key, so this makes two holders and takes two
    // unloads.
    m_texts.LoadText("item", "txt", "Other/");
    EXPECT_EQ(TextOf("item"), "first") << "the second folder is never read while the first is held";
    m_texts.UnloadText("item");
    EXPECT_EQ(TextOf("item"), "first");
    m_texts.UnloadText("item");
    EXPECT_EQ(TextOf("item"), "<none>");
    m_texts.LoadText("item", "txt", "Other/");
    EXPECT_EQ(TextOf("item"), "second") << "a forgotten name is read anew";
    m_texts.UnloadText("item");
}

TEST_F(TextLoaderTest, MissingFilesHoldNoBytesAndRetryOnlyOnceForgotten) {
    m_texts.LoadText("absent", "bytes", "Res/");
    EXPECT_EQ(m_texts.GetBuffer("absent"), nullptr);
    EXPECT_EQ(CountText("TxtAssetPack LoadAssetPack, File not exists : file://" + Dir() + "Res/absent.bytes"), 1);
    WriteFile("Res/absent.bytes", "now here");
    m_texts.LoadText("absent", "bytes", "Res/");
    EXPECT_EQ(m_texts.GetBuffer("absent"), nullptr) << "no retry while someone holds the failed file";
    m_texts.UnloadText("absent");
    // The failed load and the refused retry each count as a holder; only this second unload clears
    // the way for a new read.
    m_texts.UnloadText("absent");
    m_texts.LoadText("absent", "bytes", "Res/");
    EXPECT_EQ(TextOf("absent"), "now here");
    m_texts.UnloadText("absent");

    m_texts.UnloadText("never");
    EXPECT_EQ(CountText("TextLoader UnloadText, m_dicTxtAssetPack not ContainsKey ： never"), 1);
}

TEST_F(TextLoaderTest, EmptyFilesAndSchemedFoldersRead) {
    WriteFile("empty.txt", "");
    TextLoader schemed;
    schemed.InitTextLoader("file://" + Dir());
    schemed.LoadText("empty", "txt", "");
    ASSERT_NE(schemed.GetBuffer("empty"), nullptr);
    // An empty file still gives a buffer; null is kept for a file that was not read.
    EXPECT_TRUE(schemed.GetBuffer("empty")->empty());
    schemed.UnloadText("empty");
}

}  // namespace
}  // namespace Korvane::Qev::Loader::Testing
