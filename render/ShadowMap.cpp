/*
 * Owns a depth-only framebuffer and works out the matrix that looks along the sunlight onto it. In
 * a frame the casters are drawn with that matrix after BeginDepthPass(), and the depth texture is
 * then bound for the lit shader, which needs the same matrix. The depth pass leaves its
 * framebuffer and viewport set, so the caller must put its own back.
 */
#include "render/ShadowMap.h"

#include <cmath>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

namespace sl {

ShadowMap::ShadowMap(int size) : size_(size)
{
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    // An incomplete framebuffer is dropped and its id zeroed, which makes Valid() false; the
    // texture stays until the destructor.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &framebuffer_);
        framebuffer_ = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap()
{
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (depth_) glDeleteTextures(1, &depth_);
}

glm::mat4 ShadowMap::LightViewProjection(glm::vec3 focus, glm::vec3 sunDirection) const
{
    const glm::vec3 dir = glm::normalize(sunDirection);
    // Within about 8 degrees of vertical the usual up vector is nearly parallel to the light and
    // lookAt would degenerate, so z takes over.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    // From 150 back, the depth range of 1 to 320 covers casters 149 towards the sun and ground 170
    // beyond the focus.
    const glm::mat4 view = glm::lookAt(focus - dir * 150.0f, focus, up);
    // Move the centre by whole texels in the light's space.
    const float texel = 2.0f * kReach / static_cast<float>(size_);
    glm::vec4 centre = view * glm::vec4(focus, 1.0f);
    const glm::vec2 snap(std::floor(centre.x / texel) * texel - centre.x,
                         std::floor(centre.y / texel) * texel - centre.y);
    const glm::mat4 shift = glm::translate(glm::mat4(1.0f), glm::vec3(snap, 0.0f));
    const glm::mat4 projection = glm::ortho(-kReach, kReach, -kReach, kReach, 1.0f, 320.0f);
    return projection * shift * view;
}

// Call only while Valid(), since framebuffer 0 is the window. Depth writes must be on, or glClear
// leaves the old depths standing.
void ShadowMap::BeginDepthPass() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::BindForSampling(unsigned unit) const
{
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, depth_);
}

}  // namespace sl
