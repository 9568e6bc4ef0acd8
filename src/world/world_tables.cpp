/*
 * Hands StaticData a factory that turns a table kind, a directory and a file extension into the
 * matching manager, returned through the common base type; a kind other than block, drop-out or
 * terrain gives null, so a new one needs its own case.
 */
#include "world/world_tables.h"

#include "resources/data/static_data.h"
#include "world/common/block_data_mgr.h"
#include "world/terrain/chunk_data_mgr.h"

namespace Korvane::Qev::Logic::Terrain {

void InstallWorldTables() {
    Data::StaticData::SetWorldTableFactory(
        [](Data::WorldTable table, std::string dir, std::string extension) -> std::unique_ptr<Data::StaticDataMgrBase> {
            switch (table) {
                case Data::WorldTable::Block:
                    return std::make_unique<Common::BlockDataMgr>(dir, extension);
                case Data::WorldTable::BlockDropOut:
                    return std::make_unique<Common::BlockDropOutDataMgr>(dir, extension);
                case Data::WorldTable::Terrain:
                    return std::make_unique<ChunkDataMgr>(dir, extension);
            }
            return nullptr;
        });
}

}  // namespace Korvane::Qev::Logic::Terrain
