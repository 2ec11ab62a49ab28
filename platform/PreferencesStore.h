#pragma once

#include <cstdint>
#include <string>

namespace sl {

// The player's persistent key/value store. Every value that is set stays stored
// without any further call; a key read with another type than it was written
// with reads as the given default.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;

    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;

    // Goes up whenever a value may have changed: a reader that kept it need not read again
    // while it stays the same.
    virtual std::uint64_t Changes() const { return changes_; }

protected:
    // Every store calls this when its values change: from its setters, and after loading.
    void NoteChange() { ++changes_; }

private:
    std::uint64_t changes_ = 0;
};

}  // namespace sl
