/*
 * Shares finished things across a process through one mutex-guarded list, each entry found by its
 * kind and key together. Types are erased to void, so a caller must cast back to what it kept
 * under that kind. Entries stay in the order they were added; finding one does not renew it.
 */
#include "kit/LayoutKeep.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace sl::layout_keep {

namespace {

struct Entry {
    std::string kind;
    std::string key;
    std::shared_ptr<const void> kept;
};

struct Store {
    std::mutex mutex;
    std::vector<Entry> entries;  // oldest first
};

Store& Kept()
{
    static Store store;
    return store;
}

}  // namespace

std::shared_ptr<const void> Find(std::string_view kind, const std::string& key)
{
    Store& k = Kept();
    const std::lock_guard lock(k.mutex);
    for (const Entry& e : k.entries)
        if (e.kind == kind && e.key == key) return e.kept;
    return nullptr;
}

std::shared_ptr<const void> Keep(std::string_view kind, const std::string& key, std::shared_ptr<const void> made,
                                 std::size_t most)
{
    Store& k = Kept();
    const std::lock_guard lock(k.mutex);
    for (const Entry& e : k.entries)
        if (e.kind == kind && e.key == key) return e.kept;
    const auto ofKind = [kind](const Entry& e) { return e.kind == kind; };
    // Drops one entry, the oldest of this kind: with `most` at 2, A1 B1 A2 plus A3 becomes B1 A2
    // A3. Whoever still shares A1 keeps it alive.
    if (static_cast<std::size_t>(std::count_if(k.entries.begin(), k.entries.end(), ofKind)) >= most && most > 0)
        k.entries.erase(std::find_if(k.entries.begin(), k.entries.end(), ofKind));
    if (most > 0) k.entries.push_back({std::string(kind), key, made});
    return made;
}

void Forget(std::string_view kind)
{
    Store& k = Kept();
    const std::lock_guard lock(k.mutex);
    std::erase_if(k.entries, [kind](const Entry& e) { return e.kind == kind; });
}

}  // namespace sl::layout_keep
