// Installs the voxel world's table managers (block definitions, drop-outs, terrain file) into the StaticData
// registry. Called once at start-up, before the static tables load.
#pragma once

namespace Korvane::Qev::Logic::Terrain {

void InstallWorldTables();

}  // namespace Korvane::Qev::Logic::Terrain
