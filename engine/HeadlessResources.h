#pragma once

#include <map>
#include <string>

#include "platform/AssetsFolder.h"
#include "platform/Resources.h"

namespace sl {

// Resources without files: any path resolves to a picture or clip named after
// it. The desktop front end loads the real files behind the same paths. Scene
// data is read from the assets folder, which headless runs need too.
class HeadlessResources : public Resources {
public:
    explicit HeadlessResources(std::string assetsFolder = AssetsFolder::Find().path);

    PicturePtr LoadPicture(std::string_view path) override;
    SoundClipPtr LoadSound(std::string_view path) override;
    std::optional<std::string> LoadText(std::string_view path) override;

private:
    std::string assetsFolder_;
    std::map<std::string, PicturePtr, std::less<>> pictures_;
    std::map<std::string, SoundClipPtr, std::less<>> sounds_;
};

}  // namespace sl
