#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>

#include <epoxy/gl.h>

namespace sl {

// One vertex attribute: float components at a byte offset of an interleaved vertex.
struct GlAttribute {
    GLuint location;
    GLint components;
    std::size_t offset;
};

// A vertex array with its vertex buffer.
// Data is streamed (replaced whole) or uploaded once; both go through Upload.
class GlBuffer {
public:
    GlBuffer(std::size_t vertexBytes, std::initializer_list<GlAttribute> attributes);
    ~GlBuffer();
    GlBuffer(const GlBuffer&) = delete;
    GlBuffer& operator=(const GlBuffer&) = delete;

    void Upload(std::span<const std::byte> vertices, GLenum usage = GL_STREAM_DRAW);

    template <class Vertex>
    void UploadVertices(std::span<const Vertex> vertices, GLenum usage = GL_STREAM_DRAW)
    {
        Upload(std::as_bytes(vertices), usage);
    }

    // Draws `count` vertices from `first`.
    void Draw(GLenum mode, GLsizei first, GLsizei count) const;
    void Bind() const { glBindVertexArray(vao_); }

private:
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
};

}  // namespace sl
