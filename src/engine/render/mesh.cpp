/*
 * Holds triangle meshes on the CPU, copies them to GL buffers when drawn, and reads them from a
 * packed binary format. Setters change the arrays and mark vertices or indices dirty; DrawSubMesh
 * calls Upload, which remakes objects from an older context, checks the indices and sends what is
 * dirty. An index past the vertices marks the mesh invalid, and it is not drawn until vertices or
 * indices are set again or it is cleared. Vertices have to be set before the indices that use
 * them.
 */
#include "engine/render/mesh.h"

#include <GLES3/gl3.h>

#include <fmt/format.h>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "engine/platform/log.h"

namespace Korvane::Engine {

namespace {

// Attribute locations, which the shaders have to share. GL::End uses the same numbers.
enum Attribute : GLuint { POSITION = 0, NORMAL = 1, TEXCOORD = 2, COLOR = 3 };
// Flags in the file header saying which optional arrays follow the positions.
enum MeshBits : std::uint32_t { HAS_NORMALS = 1, HAS_UVS = 2, HAS_COLORS = 4, HAS_SKIN = 8 };
constexpr char MAGIC[4] = {'Q', 'M', 'S', 'H'};
constexpr std::uint32_t VERSION = 1;

/// Reads little-endian values off a byte span and remembers the first shortfall.
class Reader {
public:
    // Only views the bytes, so they must outlive the reader.
    explicit Reader(std::span<const std::byte> bytes) : m_bytes(bytes) {}
    bool Ok() const { return m_bOk; }
    std::size_t Remaining() const { return m_bytes.size() - m_nPos; }
    template <class T>
    T Read() {
        // A shortfall gives zero, never a half-filled value.
        T value{};
        if (!Take(&value, sizeof(T))) return T{};
        return value;
    }
    // After one failure every later call fails too and the position stays put, so a caller can
    // read several values and test Ok once.
    bool Take(void* out, std::size_t n) {
        if (!m_bOk || Remaining() < n) {
            m_bOk = false;
            return false;
        }
        if (n == 0) return true;  // out may be an empty vector's null data
        std::memcpy(out, m_bytes.data() + m_nPos, n);
        m_nPos += n;
        return true;
    }
    /// Whether count items of size bytes could still follow; guards allocations against absurd counts.
    bool CanHold(std::uint64_t count, std::size_t size) {
        // The product is taken in 64 bits, and Read passes 32-bit counts with small sizes, so it
        // does not wrap.
        if (count * size > Remaining()) m_bOk = false;
        return m_bOk;
    }

private:
    std::span<const std::byte> m_bytes;
    std::size_t m_nPos = 0;
    bool m_bOk = true;
};

static_assert(std::endian::native == std::endian::little, "the packed formats are read by copying little-endian");

// A name from an older context is forgotten without a GL call, since the same number may belong to
// something else in the new one.
void DeleteBuffer(GpuName& n) {
    if (n.IsLive()) glDeleteBuffers(1, &n.m_nName);
    n = {};
}

}  // namespace

// One empty sub-mesh exists from the start, so sub-mesh 0 can be asked for at once.
Mesh::Mesh() { m_subMeshes.resize(1); }

Mesh::~Mesh() { ReleaseGpu(); }

void Mesh::ReleaseGpu() {
    if (m_vao.IsLive()) glDeleteVertexArrays(1, &m_vao.m_nName);
    m_vao = {};
    DeleteBuffer(m_vertexBuffer);
    DeleteBuffer(m_indexBuffer);
}

// Existing indices are not checked here. After a change to fewer vertices some may point past the
// end, which Upload catches.
void Mesh::SetVertices(std::vector<Vec3> positions) {
    m_positions = std::move(positions);
    m_bVerticesDirty = true;
    m_bInvalid = false;
    RecalculateBounds();
}
// The Update methods copy into the storage already held, so refilling a mesh with the same number
// of vertices need not allocate.
void Mesh::UpdateVertices(std::span<const Vec3> positions) {
    m_positions.assign(positions.begin(), positions.end());
    m_bVerticesDirty = true;
    m_bInvalid = false;
    RecalculateBounds();
}
void Mesh::UpdateNormals(std::span<const Vec3> normals) {
    m_normals.assign(normals.begin(), normals.end());
    m_bVerticesDirty = true;
}
void Mesh::UpdateUVs(std::span<const Vec2> uvs) {
    m_uvs.assign(uvs.begin(), uvs.end());
    m_bVerticesDirty = true;
}
void Mesh::UpdateColors(std::span<const Color32> colors) {
    m_colors.assign(colors.begin(), colors.end());
    m_bVerticesDirty = true;
}
// The count is not compared with the positions here. Upload uses normals, uvs and colours only
// when their number matches, so the arrays can be set in any order.
void Mesh::SetNormals(std::vector<Vec3> normals) {
    m_normals = std::move(normals);
    m_bVerticesDirty = true;
}
void Mesh::SetUVs(std::vector<Vec2> uvs) {
    m_uvs = std::move(uvs);
    m_bVerticesDirty = true;
}
void Mesh::SetColors(std::vector<Color32> colors) {
    m_colors = std::move(colors);
    m_bVerticesDirty = true;
}
// Nothing is marked dirty because Upload does not send bone weights.
void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) { m_boneWeights = std::move(weights); }

void Mesh::SetSubMeshCount(std::size_t count) {
    m_subMeshes.resize(count);
    m_bIndicesDirty = true;
}

const std::vector<std::uint32_t>& Mesh::Indices(std::size_t subMesh) const {
    if (subMesh >= m_subMeshes.size())
        throw std::out_of_range(fmt::format("mesh '{}' has no sub-mesh {}", Name(), subMesh));
    return m_subMeshes[subMesh];
}

void Mesh::SetIndices(std::vector<std::uint32_t> indices, std::size_t subMesh) {
    // All indices are checked before anything is stored, so a throw leaves the mesh as it was.
    for (std::uint32_t i : indices)
        if (i >= m_positions.size())
            throw std::out_of_range(
                fmt::format("mesh '{}': index {} past its {} vertices", Name(), i, m_positions.size()));
    // Setting sub-mesh 3 on a mesh with one sub-mesh makes four, with 1 and 2 left empty.
    if (subMesh >= m_subMeshes.size()) m_subMeshes.resize(subMesh + 1);
    m_subMeshes[subMesh] = std::move(indices);
    m_bIndicesDirty = true;
    m_bInvalid = false;
}

std::size_t Mesh::IndexCount() const {
    std::size_t n = 0;
    for (const auto& s : m_subMeshes) n += s.size();
    return n;
}

// Adds each triangle's normal to its three corners and then normalises, so vertices shared between
// triangles come out smooth while duplicated ones keep hard edges.
void Mesh::RecalculateNormals() {
    std::vector<Vec3> normals(m_positions.size(), Vec3(0));
    for (const auto& indices : m_subMeshes) {
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
            // Indices can be out of date after the vertices were replaced by fewer; such triangles
            // are skipped.
            if (a >= normals.size() || b >= normals.size() || c >= normals.size()) continue;
            // Clockwise front faces: this cross product points out of the front; its length weights by area.
            const Vec3 n = glm::cross(m_positions[b] - m_positions[a], m_positions[c] - m_positions[a]);
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    }
    for (auto& n : normals) {
        const float len = glm::length(n);
        // A vertex that no triangle uses, or whose normals cancel out, has no direction to
        // normalise and gets up instead.
        n = len > 0 ? n / len : Vec3(0, 1, 0);
    }
    SetNormals(std::move(normals));
}

void Mesh::RecalculateBounds() {
    if (m_positions.empty()) {
        m_bounds = {};
        return;
    }
    Vec3 lo = m_positions[0], hi = m_positions[0];
    for (const auto& p : m_positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    m_bounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::Clear() {
    m_positions.clear();
    m_normals.clear();
    m_uvs.clear();
    m_colors.clear();
    m_boneWeights.clear();
    // Back to the single empty sub-mesh that the constructor makes. The dynamic flag is left
    // alone, so a mesh refilled often keeps its buffer usage.
    m_subMeshes.assign(1, {});
    m_bounds = {};
    m_bVerticesDirty = m_bIndicesDirty = true;
    m_bInvalid = false;
}

// Brings the GL objects up to date. On success the vertex array stays bound for the draw that
// follows; on failure none is left bound by this call. A live context is needed.
bool Mesh::Upload() {
    // Remembering the failure keeps the error from being logged again on each draw.
    if (m_bInvalid) return false;
    const bool fresh = !m_vao.IsLive();
    if (fresh) {
        // Dropped without deleting, because any old names belong to a context that is gone. The
        // new buffers are empty, so everything counts as dirty.
        m_vao = {};
        m_vertexBuffer = {};
        m_indexBuffer = {};
        GLuint names[2] = {};
        GLuint vao = 0;
        glGenVertexArrays(1, &vao);
        glGenBuffers(2, names);
        m_vao.Set(vao);
        m_vertexBuffer.Set(names[0]);
        m_indexBuffer.Set(names[1]);
        m_bVerticesDirty = m_bIndicesDirty = true;
    }
    // Bound before the buffers are set up, because the attribute layout and the index buffer
    // binding are recorded in the bound vertex array.
    glBindVertexArray(m_vao.m_nName);
    const std::size_t n = m_positions.size();
    // A change on either side can break the match between indices and vertices, so both flags lead
    // to the check.
    if (m_bIndicesDirty || m_bVerticesDirty) {
        for (const auto& indices : m_subMeshes)
            for (std::uint32_t i : indices)
                if (i >= n) {
                    Log::Errorf("mesh '{}' has an index {} past its {} vertices; not drawn", Name(), i, n);
                    m_bInvalid = true;
                    glBindVertexArray(0);
                    return false;
                }
    }
    if (m_bVerticesDirty) {
        const bool normals = m_normals.size() == n, uvs = m_uvs.size() == n, colors = m_colors.size() == n;
        const std::size_t positionBytes = n * sizeof(Vec3);
        const std::size_t normalBytes = normals ? n * sizeof(Vec3) : 0;
        const std::size_t uvBytes = uvs ? n * sizeof(Vec2) : 0;
        const std::size_t colorBytes = colors ? n * sizeof(Color32) : 0;
        glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer.m_nName);
        // Allocates the whole buffer once; the sections below fill it one array after another.
        // With 100 vertices and only positions and uvs, positions take bytes 0 to 1199, uvs start
        // at 1200, and the total is 2000.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(positionBytes + normalBytes + uvBytes + colorBytes), nullptr,
                     m_bDynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
        std::size_t offset = 0;
        // Writes one array at the running offset and points its attribute there; stride 0 means
        // tightly packed. An absent array is switched off, or the layout from an earlier upload
        // would still be read.
        const auto section = [&](GLuint attribute, bool present, const void* data, std::size_t bytes, GLint size,
                                 GLenum type, GLboolean normalise) {
            if (!present) {
                glDisableVertexAttribArray(attribute);
                return;
            }
            glBufferSubData(GL_ARRAY_BUFFER, GLintptr(offset), GLsizeiptr(bytes), data);
            glEnableVertexAttribArray(attribute);
            glVertexAttribPointer(attribute, size, type, normalise, 0, reinterpret_cast<const void*>(offset));
            offset += bytes;
        };
        section(POSITION, n > 0, m_positions.data(), positionBytes, 3, GL_FLOAT, GL_FALSE);
        section(NORMAL, normals, m_normals.data(), normalBytes, 3, GL_FLOAT, GL_FALSE);
        section(TEXCOORD, uvs, m_uvs.data(), uvBytes, 2, GL_FLOAT, GL_FALSE);
        // Normalising maps the bytes 0 to 255 onto 0 to 1 in the shader.
        section(COLOR, colors, m_colors.data(), colorBytes, 4, GL_UNSIGNED_BYTE, GL_TRUE);
        m_bVerticesDirty = false;
    }
    if (m_bIndicesDirty) {
        std::vector<std::uint32_t> all;
        // All sub-meshes share one index buffer, and each offset counts indices. Sub-meshes of 6
        // and 3 indices start at 0 and 6, and DrawSubMesh turns the 6 into byte 24.
        all.reserve(IndexCount());
        m_subMeshOffsets.clear();
        for (const auto& indices : m_subMeshes) {
            m_subMeshOffsets.push_back(all.size());
            all.insert(all.end(), indices.begin(), indices.end());
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer.m_nName);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(all.size() * sizeof(std::uint32_t)), all.data(),
                     GL_STATIC_DRAW);
        m_bIndicesDirty = false;
    }
    return true;
}

void Mesh::DrawSubMesh(std::size_t subMesh) {
    if (!Window::HasContext() || subMesh >= m_subMeshes.size() || m_subMeshes[subMesh].empty()) return;
    // This also brings m_subMeshOffsets up to date, which the draw call reads.
    if (!Upload()) return;
    // Attributes the mesh lacks read these constants.
    const std::size_t n = m_positions.size();
    // These constants belong to the context, not the vertex array, so another draw may have
    // changed them. The tests match those Upload uses to switch arrays off.
    if (m_normals.size() != n) glVertexAttrib4f(NORMAL, 0, 1, 0, 0);
    if (m_uvs.size() != n) glVertexAttrib4f(TEXCOORD, 0, 0, 0, 0);
    if (m_colors.size() != n) glVertexAttrib4f(COLOR, 1, 1, 1, 1);
    glDrawElements(GL_TRIANGLES, GLsizei(m_subMeshes[subMesh].size()), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(m_subMeshOffsets[subMesh] * sizeof(std::uint32_t)));
    // Unbinding keeps later index buffer bindings from being recorded in this mesh's vertex array.
    glBindVertexArray(0);
}

// Reads in file order: signature, version, counts and attribute bits, vertex arrays, sub-meshes,
// then bones. Any failure returns null with a message, and the partly filled mesh is destroyed.
std::unique_ptr<Mesh> Mesh::Read(std::span<const std::byte> bytes, std::string& error) {
    Reader r(bytes);
    char magic[4] = {};
    r.Take(magic, 4);
    if (!r.Ok() || std::memcmp(magic, MAGIC, 4) != 0) {
        error = "not a mesh file (bad signature)";
        return nullptr;
    }
    const auto version = r.Read<std::uint32_t>();
    // A version that could not be read falls through to the header error below.
    if (r.Ok() && version != VERSION) {
        error = fmt::format("mesh version {} is not supported", version);
        return nullptr;
    }
    const auto vertexCount = r.Read<std::uint32_t>();
    const auto attributes = r.Read<std::uint32_t>();
    const auto subMeshCount = r.Read<std::uint32_t>();
    const auto cut = [&](std::string_view what) {
        error = fmt::format("mesh file cut off in its {}", what);
        return nullptr;
    };
    if (!r.Ok()) return cut("header");
    // An unknown bit could announce an array this reader cannot skip, and everything after it
    // would be read from the wrong place.
    if (attributes & ~std::uint32_t(HAS_NORMALS | HAS_UVS | HAS_COLORS | HAS_SKIN)) {
        error = fmt::format("mesh has unknown attribute bits {:#x}", attributes);
        return nullptr;
    }
    auto mesh = std::make_unique<Mesh>();
    const auto readArray = [&](auto& out) {
        using T = typename std::remove_reference_t<decltype(out)>::value_type;
        // Tested before the resize, so a huge vertex count in a short file fails without
        // allocating.
        if (!r.CanHold(vertexCount, sizeof(T))) return false;
        out.resize(vertexCount);
        return r.Take(out.data(), out.size() * sizeof(T));
    };
    if (!readArray(mesh->m_positions)) return cut("positions");
    if ((attributes & HAS_NORMALS) && !readArray(mesh->m_normals)) return cut("normals");
    if ((attributes & HAS_UVS) && !readArray(mesh->m_uvs)) return cut("uvs");
    if ((attributes & HAS_COLORS) && !readArray(mesh->m_colors)) return cut("colours");
    if (attributes & HAS_SKIN) {
        // Four 16-bit indices and four floats make 24 bytes, so 10 vertices need 240. Index and
        // weight are read separately, so padding in BoneWeight would not matter.
        constexpr std::size_t SKIN_BYTES = 4 * sizeof(std::uint16_t) + 4 * sizeof(float);
        if (!r.CanHold(vertexCount, SKIN_BYTES)) return cut("bone weights");
        mesh->m_boneWeights.resize(vertexCount);
        for (auto& w : mesh->m_boneWeights) {
            r.Take(w.m_index.data(), sizeof w.m_index);
            r.Take(w.m_weight.data(), sizeof w.m_weight);
        }
    }
    // Each sub-mesh needs at least its own 4-byte count, which limits how many there can be.
    if (!r.CanHold(subMeshCount, sizeof(std::uint32_t))) return cut("sub-meshes");
    mesh->m_subMeshes.assign(subMeshCount, {});
    for (std::uint32_t s = 0; s < subMeshCount; ++s) {
        const auto count = r.Read<std::uint32_t>();
        // A count that could not be read is 0, but CanHold still returns false because the reader
        // has already failed.
        if (!r.CanHold(count, sizeof(std::uint32_t))) return cut("indices");
        auto& indices = mesh->m_subMeshes[s];
        indices.resize(count);
        r.Take(indices.data(), count * sizeof(std::uint32_t));
        if (count % 3 != 0) {
            error = fmt::format("sub-mesh {} has {} indices, not whole triangles", s, count);
            return nullptr;
        }
        // The indices are stored directly, without SetIndices, so the range is checked here and
        // reported as an error instead of thrown.
        for (std::uint32_t i : indices)
            if (i >= vertexCount) {
                error = fmt::format("sub-mesh {} has index {} past the {} vertices", s, i, vertexCount);
                return nullptr;
            }
    }
    const auto boneCount = r.Read<std::uint32_t>();
    if (!r.Ok()) return cut("bone count");
    // The smallest bone is an empty name, 2 bytes of length, plus a pose of 64 bytes: 66 in all.
    constexpr std::size_t MIN_BONE_BYTES = sizeof(std::uint16_t) + 16 * sizeof(float);
    if (!r.CanHold(boneCount, MIN_BONE_BYTES)) return cut("bones");
    for (std::uint32_t b = 0; b < boneCount; ++b) {
        const auto length = r.Read<std::uint16_t>();
        std::string name(length, '\0');
        r.Take(name.data(), length);
        Mat4 pose;
        r.Take(&pose[0][0], 16 * sizeof(float));
        if (!r.Ok()) return cut("bones");
        mesh->m_boneNames.push_back(std::move(name));
        mesh->m_bindPoses.push_back(pose);
    }
    // This has to wait until here because the bone count comes after the weights in the file. A
    // slot with weight 0 may hold any index.
    for (const auto& w : mesh->m_boneWeights)
        for (int k = 0; k < 4; ++k)
            if (w.m_weight[k] != 0 && w.m_index[k] >= boneCount) {
                error = fmt::format("a vertex names bone {} of {}", w.m_index[k], boneCount);
                return nullptr;
            }
    // Bytes left over mean that the counts and the contents do not agree, so the file is refused.
    if (r.Remaining() != 0) {
        error = fmt::format("mesh file has {} stray bytes at its end", r.Remaining());
        return nullptr;
    }
    // The positions were filled without SetVertices, which would have set the bounds.
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace Korvane::Engine
