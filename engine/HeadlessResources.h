#pragma once

#include <map>
#include <string>

#include "platform/Resources.h"

namespace sl {

// Resources without files: any path resolves to a picture or clip named after
// it. The desktop front end loads the real files behind the same paths.
class HeadlessResources : public Resources {
public:
    PicturePtr LoadPicture(std::string_view path) override;
    SoundClipPtr LoadSound(std::string_view path) override;

private:
    std::map<std::string, PicturePtr, std::less<>> pictures_;
    std::map<std::string, SoundClipPtr, std::less<>> sounds_;
};

}  // namespace sl
