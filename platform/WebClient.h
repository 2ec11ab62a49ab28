#pragma once

#include <memory>
#include <string>

#include "platform/Texture.h"

namespace sl {

// One GET request. The client fills it in on the frame loop; game code waits
// for `done` and then reads the outcome.
struct WebRequest {
    bool done = false;
    bool succeeded = false;  // done with a success status and a body within the limits
    std::string text;        // GetText: the body
    TexturePtr texture;      // GetTexture: the decoded picture
    std::string error;       // why it failed, for logs and tests
};
using WebRequestPtr = std::shared_ptr<const WebRequest>;

// GETs in the background, taken up on the frame loop. A request that cannot
// start is returned done and failed, never thrown.
class WebClient {
public:
    virtual ~WebClient() = default;
    virtual WebRequestPtr GetText(const std::string& address) = 0;
    // The body decoded as a picture; a body that is no picture within the limits is a failure.
    virtual WebRequestPtr GetTexture(const std::string& address) = 0;
    // The body decoded as a picture and stored at `path` of the data folder in our own PNG
    // encoding, all away from the frame loop; done and succeeded once the file is in place.
    // Nothing of the picture comes back: a picture whose encoding the cache could not read
    // back, or that is no picture within the limits, is a failure and leaves the file as it was.
    virtual WebRequestPtr GetPictureInto(const std::string& address, const std::string& path) = 0;
};

}  // namespace sl
