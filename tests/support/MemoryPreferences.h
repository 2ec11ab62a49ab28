#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "platform/PreferencesStore.h"

namespace sl::test {

// The profile in memory, for fixture scenes; same typed-default rules as the real store.
class MemoryPreferences : public PreferencesStore {
public:
    using Value = std::variant<int, float, std::string>;

    int GetInt(const std::string& key, int d = 0) const override { return Get<int>(key, d); }
    float GetFloat(const std::string& key, float d = 0.0f) const override { return Get<float>(key, d); }
    std::string GetString(const std::string& key, const std::string& d = "") const override
    {
        return Get<std::string>(key, d);
    }
    void SetInt(const std::string& key, int v) override { values[key] = v; }
    void SetFloat(const std::string& key, float v) override { values[key] = v; }
    void SetString(const std::string& key, const std::string& v) override { values[key] = v; }
    // Tests also write `values` directly, so a change is seen by comparing with the values
    // last reported on, whichever way it was made.
    std::uint64_t Changes() const override
    {
        if (values != seen_) {
            seen_ = values;
            ++seenChanges_;
        }
        return seenChanges_;
    }

    bool Has(const std::string& key) const { return values.contains(key); }
    std::map<std::string, Value> values;

private:
    template <class T>
    T Get(const std::string& key, const T& d) const
    {
        auto it = values.find(key);
        if (it == values.end()) return d;
        const T* v = std::get_if<T>(&it->second);
        return v ? *v : d;
    }

    mutable std::map<std::string, Value> seen_;
    mutable std::uint64_t seenChanges_ = 0;
};

}  // namespace sl::test
