#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "ads/AdReward.h"

namespace sl {

// The handlers waiting for a rewarded video. Adding and removing replace the
// list as a whole, so a list a dispatch has taken never changes under it.
class AdRewardList {
public:
    using Snapshot = std::shared_ptr<const std::vector<AdReward>>;

    void Add(AdReward reward);
    // Removes the last-added entry equal to `reward`; nothing if there is none.
    void Remove(const AdReward& reward);
    Snapshot Get() const;
    std::size_t Size() const;
    void Clear();

private:
    std::atomic<Snapshot> list_;
};

}  // namespace sl
