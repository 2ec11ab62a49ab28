#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/GameSettings.h"

namespace sl {

// The settings file shipped with the game: one "key = value" a line, blank
// lines and lines starting with "#" skipped, a list as comma-separated values.
// Every key must be there once (the web time-outs may be left at their
// defaults); an unknown key is an error, so a typo never
// leaves a setting at a silent default.
class SettingsFile {
public:
    struct Result {
        std::optional<GameSettings> settings;
        std::string error;  // "FILE:LINE: reason" (or "FILE: reason"); empty on success
    };

    static Result Read(const std::string& path);
    static Result Parse(std::string_view text, const std::string& fileName);

    // $STRIKELINE_SETTINGS when set, else settings.conf in the assets folder.
    static std::string DefaultPath(const std::string& assetsFolder);

    // "http://host" or "https://host", optionally with ":port" (1 to 65535), nothing after it;
    // the host a DNS name, an IPv4 address or a bracketed IPv6 address.
    static bool IsWebOrigin(std::string_view address);
};

}  // namespace sl
