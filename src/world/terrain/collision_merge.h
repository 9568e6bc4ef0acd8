// The collision form of a chunk mesh. Terrain meshes are made of axis-aligned quads on a half-block grid, one
// pair of triangles per face quarter or face; the physics world's cost of taking a new triangle shape grows with
// the number of triangles and their neighbours. So the collider gets the same surface with the coplanar quads
// that face one way merged into the fewest rectangles: what a body can touch is unchanged, only the triangles
// differ. Triangles that are not such quad halves pass through as they are.
#pragma once

#include "engine/physics/collider.h"
#include "engine/render/mesh.h"

namespace Korvane::Qev::Logic::Terrain {

/// The mesh's triangles, every sub-mesh together, with the grid-aligned quads of each plane and facing merged.
/// The same mesh always gives the same result.
Engine::CollisionMesh MergeCoplanarQuads(const Engine::Mesh& mesh);

}  // namespace Korvane::Qev::Logic::Terrain
