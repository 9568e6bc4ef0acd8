/*
 * Checks which world tables LogicMgr empties at its two reset levels, by having StaticData build
 * counting tables through a replaced factory.
 */
#include "core/logic/logic_mgr.h"

#include <gtest/gtest.h>

#include <memory>

#include "resources/data/static_data.h"

namespace Korvane::Qev::Logic {
namespace {

// Counts Destroy calls in a variable of the test, so the number can be read without access to the
// table, which StaticData owns.
class CountingTable : public Data::StaticDataMgrBase {
public:
    CountingTable(std::string dir, std::string extension, int& destroyed)
        : StaticDataMgrBase(std::move(dir), std::move(extension)), m_destroyed(destroyed) {}
    void Load(Data::TableReader&) override {}
    void Destroy() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

TEST(LogicMgrTest, DestroyAllDataEmptiesTheMainTerrainTableEachTime) {
    Data::StaticData::ResetForTests();
    int terrain = 0;
    int others = 0;
    Data::StaticData::SetWorldTableFactory([&](Data::WorldTable table, std::string dir, std::string extension) {
        return std::make_unique<CountingTable>(std::move(dir), std::move(extension),
                                               table == Data::WorldTable::Terrain ? terrain : others);
    });
    LogicMgr::DestroyAllData();
    LogicMgr::DestroyAllData();
    // One count per call shows that the table is emptied again on the second call, not just the
    // first time.
    EXPECT_EQ(terrain, 2);
    EXPECT_EQ(others, 0) << "the block tables belong to the block logic";
    LogicMgr::DestroyExtraData();
    EXPECT_EQ(terrain, 2) << "account-level reset leaves the terrain table alone";
    // The factory captures this test's locals by reference, so it must be removed before they go
    // out of scope.
    Data::StaticData::SetWorldTableFactory(nullptr);
    Data::StaticData::ResetForTests();
}

}  // namespace
}  // namespace Korvane::Qev::Logic
