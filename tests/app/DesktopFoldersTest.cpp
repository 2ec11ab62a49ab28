#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/Options.h"

namespace sl::test {
namespace {

// Sets an environment variable (nothing: unsets it) for one scope, then puts it back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name)
    {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    ~ScopedVariable() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The data and settings folders follow the desktop's base-directory variables, with the usual
// places under the home folder when a variable is unset or empty.
TEST(DesktopFolders, FollowTheBaseDirectoryVariables)
{
    const struct {
        std::optional<std::string> xdg;
        std::string data, config;
    } cases[] = {
        {"/x", "/x/strikeline", "/x/strikeline"},
        {std::nullopt, "/home/p/.local/share/strikeline", "/home/p/.config/strikeline"},
        {"", "/home/p/.local/share/strikeline", "/home/p/.config/strikeline"},
    };
    ScopedVariable home("HOME", "/home/p");
    for (const auto& c : cases) {
        ScopedVariable data("XDG_DATA_HOME", c.xdg);
        ScopedVariable config("XDG_CONFIG_HOME", c.xdg);
        EXPECT_EQ(DefaultDataDir(), c.data) << c.xdg.value_or("unset");
        EXPECT_EQ(DefaultConfigDir(), c.config) << c.xdg.value_or("unset");
    }
}

}  // namespace
}  // namespace sl::test
