// Builds meshes from content sources: the generated primitives (cube, quad, plane grid, sphere, capsule) and box
// models with bones, whose boxes become one skinned mesh with a bind pose per bone.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "json_source.h"
#include "mesh_writer.h"

namespace Korvane::Qev::Pack {

class Palette;

/// Texture pixels of one box face: left, top, width, height, counted from the image's top-left corner.
struct PixelRect {
    float m_fX = 0, m_fY = 0, m_fWidth = 0, m_fHeight = 0;
};

/// How a box is coloured: a vertex colour, the same texture rectangle on every face, or a box unwrap whose
/// faces are laid out around a texture corner (top and bottom above a strip of +x, +z, -x, -z sides).
struct BoxLook {
    enum class Kind : std::uint8_t { Color, Tile, Unwrap } m_kind = Kind::Color;
    std::array<std::uint8_t, 4> m_color{255, 255, 255, 255};
    Engine::Vec2 m_v2Corner{0, 0};  // pixels: the tile's or the unwrap's top-left corner
    Engine::Vec2 m_v2TextureSize{16, 16};
    float m_fTileSize = 16;
};

/// Appends one box (model units) with its faces to sub-mesh 0, all vertices on bone (when skinned).
void AddBox(MeshData& mesh, const Engine::Vec3& from, const Engine::Vec3& to, const BoxLook& look,
            const Engine::Vec3& pixelSize, std::optional<std::uint16_t> bone);

/// A primitive by name with its parameters from node ("cube", "quad", "plane", "sphere", "capsule").
MeshData BuildPrimitive(const JsonNode& node);

/// The bones of a box model in declaration order; parents come first.
struct ModelBone {
    std::string m_strName;
    int m_nParent = -1;
    Engine::Vec3 m_v3Pivot{0, 0, 0};  // model units
    /// "root/body/arm_l": the path of this bone below the model's object.
    std::string m_strPath;
};

struct BoxModel {
    std::vector<ModelBone> m_bones;
    MeshData m_mesh;
};

/// Reads a box model source (see content/README.md). A model dressing another model's skeleton takes that
/// skeleton's bone list instead of its own.
BoxModel BuildBoxModel(const JsonNode& root, const Palette& palette, std::optional<JsonNode> bones = std::nullopt);

}  // namespace Korvane::Qev::Pack
