#include "render/GlBuffer.h"

#include <cstdint>

namespace sl {

GlBuffer::GlBuffer(std::size_t vertexBytes, std::initializer_list<GlAttribute> attributes)
{
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    for (const GlAttribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(vertexBytes),
                              reinterpret_cast<const void*>(static_cast<std::uintptr_t>(a.offset)));
    }
    glBindVertexArray(0);
}

GlBuffer::~GlBuffer()
{
    if (ebo_) glDeleteBuffers(1, &ebo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GlBuffer::Upload(std::span<const std::byte> vertices, GLenum usage)
{
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size()), vertices.data(), usage);
}

void GlBuffer::UploadIndices(std::span<const unsigned int> indices, GLenum usage)
{
    glBindVertexArray(vao_);
    if (!ebo_) glGenBuffers(1, &ebo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), usage);
    glBindVertexArray(0);
}

void GlBuffer::Draw(GLenum mode, GLsizei first, GLsizei count) const
{
    if (count <= 0) return;
    glBindVertexArray(vao_);
    if (ebo_) {
        glDrawElements(mode, count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(unsigned int)));
    } else {
        glDrawArrays(mode, first, count);
    }
    glBindVertexArray(0);
}

}  // namespace sl
