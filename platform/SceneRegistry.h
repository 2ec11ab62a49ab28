#pragma once

#include <functional>

namespace sl {

class World;

// Fills the world with one scene's objects.
using SceneBuilder = std::function<void(World&)>;

// Where the scenes are listed by build index, for World::LoadScene.
class SceneRegistry {
public:
    virtual void RegisterScene(int buildIndex, SceneBuilder builder) = 0;

protected:
    ~SceneRegistry() = default;
};

}  // namespace sl
