#pragma once

#include <memory>
#include <vector>

namespace sl {

// Pixels in memory, 8-bit RGBA, rows from the top.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};
using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace sl
