// Any text as the build's settings file: it is read whole or refused with
// "FILE:LINE: reason", and what it sets is never an address the game may not use.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const sl::SettingsFile::Result result = sl::SettingsFile::Parse(text, "settings.conf");
    if (result.settings.has_value() == !result.error.empty()) std::abort();
    if (!result.settings) {
        if (!result.error.starts_with("settings.conf")) std::abort();
        return 0;
    }
    const std::string& server = result.settings->promotionServer;
    if (!server.empty() && !sl::SettingsFile::IsWebOrigin(server)) std::abort();
    return 0;
}
