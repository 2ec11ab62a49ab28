#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/Math.h"
#include "platform/Resources.h"

namespace sl {

// Pictures stored in the data folder, decoded away from the frame loop.
class PictureFiles {
public:
    virtual ~PictureFiles() = default;

    // The picture at `path`: its size at once (scaled down to fit within `fit` when it is
    // larger, keeping its shape; a `fit` of 0 by 0 keeps it as it is), its pixels when the
    // background has decoded them. Nothing when the file is missing, larger than `maxBytes`
    // or not a picture within the limits of downloads; pixels that turn out damaged never come.
    virtual std::shared_ptr<const PixelSource> Open(std::string_view path, std::size_t maxBytes, Vec2 fit) = 0;
};

// The size a picture of `size` takes in a slot of `fit`: its own where it fits (or where the
// slot is 0 by 0), else the largest that fits with its shape kept, at least one pixel a side.
Vec2 FittedSize(Vec2 size, Vec2 fit);

}  // namespace sl
