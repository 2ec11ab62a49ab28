/*
 * Records an interleaved float vertex layout in a vertex array at construction, so a later draw
 * needs only that array bound. An upload replaces the buffer's whole contents and must come before
 * the draw that reads it.
 */
#include "render/GlBuffer.h"

#include <cstdint>

namespace sl {

GlBuffer::GlBuffer(std::size_t vertexBytes, std::initializer_list<GlAttribute> attributes)
{
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Each pointer call captures the buffer bound to GL_ARRAY_BUFFER at that moment, so vbo_ has
    // to be bound before this loop.
    for (const GlAttribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(vertexBytes),
                              reinterpret_cast<const void*>(static_cast<std::uintptr_t>(a.offset)));
    }
    glBindVertexArray(0);
}

GlBuffer::~GlBuffer()
{
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GlBuffer::Upload(std::span<const std::byte> vertices, GLenum usage)
{
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size()), vertices.data(), usage);
}

void GlBuffer::Draw(GLenum mode, GLsizei first, GLsizei count) const
{
    if (count <= 0) return;
    glBindVertexArray(vao_);
    glDrawArrays(mode, first, count);
    glBindVertexArray(0);
}

}  // namespace sl
