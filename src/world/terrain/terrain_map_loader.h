// Sets a map's terrain up in a scene of its own: reads the named terrain file and hands its chunks to the chunk
// registry, standing in for the dungeon entry or the lobby trip in fixture and showcase scenes. The scene owns
// the component; the terrain it builds belongs to the registry, which a new set-up empties first.
#pragma once

#include <string>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"

namespace Korvane::Qev::Logic::Terrain {

class TerrainMapLoader : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<TerrainMapLoader>& f);

    /// The set-up has ended.
    bool IsLoaded() const { return m_isLoaded; }

protected:
    void Start() override;

private:
    Engine::Task<> LoadSync();

    std::string m_strTerrainName;  // file name under the terrain folder, without the extension
    Engine::Vec3 m_v3ViewPosition{0};
    bool m_bDynamicCreate = false;
    int m_nViewDistance = 9;
    int m_nSubChunkHeight = 4;
    bool m_isLoaded = false;
};

}  // namespace Korvane::Qev::Logic::Terrain
