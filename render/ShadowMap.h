#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace sl {

// The sun's depth from above, over the stretch of level around the eye; the lit
// shader compares against it. Sized by the graphics quality.
class ShadowMap {
public:
    static constexpr float kReach = 70.0f;  // metres around the eye that get shadows

    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    int Size() const { return size_; }
    bool Valid() const { return framebuffer_ != 0; }
    // The sun's view of the ground around `focus`, snapped to whole texels so shadow
    // edges hold still while the eye moves.
    glm::mat4 LightViewProjection(glm::vec3 focus, glm::vec3 sunDirection) const;
    void BeginDepthPass() const;
    void BindForSampling(unsigned unit) const;

private:
    int size_;
    unsigned framebuffer_ = 0;
    unsigned depth_ = 0;
};

}  // namespace sl
