/*
 * Batches vertices on the CPU and sends them to the GL context in one draw call. One shared state,
 * built on first use, holds the matrices and their stack, the current colour and uv, and the open
 * batch. Begin empties the batch, Vertex stamps each position with the colour and uv set before
 * it, and End uploads and draws. Color and TexCoord must therefore come before the vertices they
 * affect.
 */
#include "engine/render/immediate.h"

#include <GLES3/gl3.h>

#include <vector>

#include "engine/platform/log.h"
#include "engine/render/gpu.h"
#include "engine/render/shader.h"

namespace Korvane::Engine {

namespace {

struct ImmediateVertex {
    Vec3 m_position;
    Vec2 m_uv;
    Vec4 m_color;
};

struct State {
    Mat4 m_projection{1.0f};
    Mat4 m_modelView{1.0f};
    std::vector<std::pair<Mat4, Mat4>> m_stack;
    std::vector<ImmediateVertex> m_vertices;
    Vec4 m_color{1, 1, 1, 1};
    // Begin resets the colour but not the uv, so the last TexCoord carries over into the next
    // batch.
    Vec2 m_uv{0, 0};
    GLMode m_mode = GLMode::Lines;
    bool m_bOpen = false;
    GpuName m_vao;
    GpuName m_buffer;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void GL::PushMatrix() { S().m_stack.emplace_back(S().m_projection, S().m_modelView); }

void GL::PopMatrix() {
    auto& s = S();
    if (s.m_stack.empty()) {
        Log::Warning("GL::PopMatrix without a PushMatrix");
        return;
    }
    s.m_projection = s.m_stack.back().first;
    s.m_modelView = s.m_stack.back().second;
    s.m_stack.pop_back();
}

void GL::LoadProjectionMatrix(const Mat4& projection) { S().m_projection = projection; }
void GL::LoadIdentity() { S().m_modelView = Mat4(1.0f); }
void GL::LoadOrtho() {
    S().m_projection = glm::orthoLH_NO(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
    S().m_modelView = Mat4(1.0f);
}
// Multiplying on the right makes m act on vertices before what is already there, so nested calls
// go from parent to child.
void GL::MultMatrix(const Mat4& m) { S().m_modelView = S().m_modelView * m; }
const Mat4& GL::ProjectionMatrix() { return S().m_projection; }
const Mat4& GL::ModelViewMatrix() { return S().m_modelView; }

void GL::SetCameraMatrices(const Mat4& projection, const Mat4& view) {
    auto& s = S();
    s.m_projection = projection;
    s.m_modelView = view;
    // Entries pushed under the previous matrices are dropped, so an unmatched PushMatrix does not
    // carry into this camera.
    s.m_stack.clear();
}

void GL::Begin(GLMode mode) {
    auto& s = S();
    s.m_mode = mode;
    s.m_vertices.clear();
    s.m_color = {1, 1, 1, 1};
    s.m_bOpen = true;
}

void GL::Color(const Korvane::Engine::Color& c) { S().m_color = c.ToVec4(); }
void GL::TexCoord(const Vec2& uv) { S().m_uv = uv; }

void GL::Vertex(const Vec3& v) {
    auto& s = S();
    if (!s.m_bOpen) return;
    s.m_vertices.push_back({v, s.m_uv, s.m_color});
    // Quads become two triangles as their fourth corner arrives.
    if (s.m_mode == GLMode::Quads && s.m_vertices.size() % 6 == 4) {
        // Corners a b c d become a b c a c d. The test is modulo 6 because a finished quad takes
        // six slots: the second quad's fourth corner makes the size 10, and 10 % 6 is 4.
        const std::size_t n = s.m_vertices.size();
        // Taken by value because d's slot is overwritten next.
        const ImmediateVertex a = s.m_vertices[n - 4], c = s.m_vertices[n - 2], d = s.m_vertices[n - 1];
        s.m_vertices[n - 1] = a;
        s.m_vertices.push_back(c);
        s.m_vertices.push_back(d);
    }
}

void GL::End() {
    auto& s = S();
    if (!s.m_bOpen) return;
    s.m_bOpen = false;
    Shader* shader = Shader::Active();
    if (!shader || s.m_vertices.empty() || !Window::HasContext()) return;

    // The vertex array and the buffer are made together, so one check covers both.
    if (!s.m_vao.IsLive()) {
        GLuint vao = 0, buffer = 0;
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &buffer);
        s.m_vao.Set(vao);
        s.m_buffer.Set(buffer);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        const auto stride = GLsizei(sizeof(ImmediateVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(ImmediateVertex, m_uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(ImmediateVertex, m_color)));
    }
    glBindVertexArray(s.m_vao.m_nName);
    glBindBuffer(GL_ARRAY_BUFFER, s.m_buffer.m_nName);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.m_vertices.size() * sizeof(ImmediateVertex)), s.m_vertices.data(),
                 GL_STREAM_DRAW);
    // Attribute 1 has no array here, so the shader reads this constant normal. It is context state
    // that Mesh draws also change, so it is set for each draw.
    glVertexAttrib4f(1, 0, 1, 0, 0);

    // The model-view plays the object matrix, the projection the view-projection.
    const int vp = shader->Uniform("qv_MatrixVP");
    if (vp >= 0) glUniformMatrix4fv(vp, 1, GL_FALSE, &s.m_projection[0][0]);
    shader->SetObjectToWorld(s.m_modelView);

    std::size_t count = s.m_vertices.size();
    GLenum primitive = GL_TRIANGLES;
    if (s.m_mode == GLMode::Lines) {
        primitive = GL_LINES;
        count -= count % 2;
    } else {
        // Leftover vertices are dropped: 7 triangle vertices draw 6. A quad left at three corners
        // still draws as one triangle.
        count -= count % 3;
    }
    glDrawArrays(primitive, 0, GLsizei(count));
    glBindVertexArray(0);
}

}  // namespace Korvane::Engine
