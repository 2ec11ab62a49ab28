#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace sl::layout_keep {

// What a level makes from its layout alone (the street dressing's meshes) is the same on
// every load, so a process keeps the last few of each kind, found by a key that spells out
// everything it was made from. What is kept never changes; it is shared by every level
// built on that layout. Safe from any thread.

// The thing of `kind` kept under `key`, or null.
std::shared_ptr<const void> Find(std::string_view kind, const std::string& key);
// Keeps `made` under `key`, letting the oldest of its kind go past `most`; when another
// thread kept one under the same key first, that one is returned and `made` is not kept.
std::shared_ptr<const void> Keep(std::string_view kind, const std::string& key, std::shared_ptr<const void> made,
                                 std::size_t most);
// Lets go of everything of `kind`.
void Forget(std::string_view kind);

}  // namespace sl::layout_keep
