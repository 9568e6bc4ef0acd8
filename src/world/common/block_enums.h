// The block enums and the face material record shared by every block definition, the mesher and the editing
// road. BlockFace and BlockRotation come from the core's shared enums.
#pragma once

#include <cstdint>
#include <string>

#include "core/common/enum_names.h"
#include "core/common/shared_enums.h"

namespace Korvane::Qev::Common {

enum class BlockMeshMode : std::uint8_t { Triangle = 0, Model = 1, Special = 2 };
enum class BlockType : std::uint8_t { Normal = 0, Slab = 1, Stair = 2, Liquid = 3, CrossPic = 4 };
enum class BlockRenderType : std::uint8_t { Opaque = 0, Translucent = 1, Transparent = 2 };
/// Where a block drawn on its own sits relative to its object's origin.
enum class BlockRenderPivot : std::int32_t { Center = 0, RightUp = 1, LeftDown = 2, CenterDown = 3 };
enum class BlockBuildType : std::uint8_t { All = 0, UpOnly = 1 };
enum class BlockMaterialType : std::uint8_t {
    Soil = 1,
    Stone = 2,
    Golden = 3,
    Sand = 4,
    Wood = 5,
    Special = 6,
    Clothes = 7
};

template <>
struct EnumNameTable<BlockType> {
    static constexpr std::pair<BlockType, std::string_view> entries[] = {{BlockType::Normal, "Normal"},
                                                                         {BlockType::Slab, "Slab"},
                                                                         {BlockType::Stair, "Stair"},
                                                                         {BlockType::Liquid, "Liquid"},
                                                                         {BlockType::CrossPic, "CrossPic"}};
};

inline constexpr int kBlockFaceCount = 6;

/// The texture square of one face. The all-zero value means the face has no material.
struct BlockMaterial {
    std::string MatName;
    float UVWidth = 0;
    float UVCornerX = 0;
    float UVCornerY = 0;
    BlockRotation UVRotation = BlockRotation::Angle_0;

    /// No name, width 0, corner (0, 0), Angle_0.
    static const BlockMaterial Default;

    bool operator==(const BlockMaterial&) const = default;
    bool IsDefault() const { return *this == Default; }
};
inline const BlockMaterial BlockMaterial::Default{};

}  // namespace Korvane::Qev::Common
