/*
 * Keeps the handlers as an immutable vector behind an atomic pointer: a change copies the vector,
 * edits the copy and swaps it in, starting again from the current list when another change got in
 * first.
 */
#include "ads/AdRewardList.h"

#include <algorithm>
#include <iterator>

namespace sl {

void AdRewardList::Add(AdReward reward)
{
    Snapshot current = list_.load();
    Snapshot next;
    do {
        auto copy =
            current ? std::make_shared<std::vector<AdReward>>(*current) : std::make_shared<std::vector<AdReward>>();
        copy->push_back(reward);
        next = std::move(copy);
    } while (!list_.compare_exchange_weak(current, next));
}

void AdRewardList::Remove(const AdReward& reward)
{
    Snapshot current = list_.load();
    Snapshot next;
    do {
        if (!current) return;
        auto last = std::find(current->rbegin(), current->rend(), reward);
        if (last == current->rend()) return;
        auto copy = std::make_shared<std::vector<AdReward>>(*current);
        // rend() lies one before the front, so the distance less one is the forward index: with
        // three entries and the last one matching, 3 - 1 = 2.
        copy->erase(copy->begin() + (std::distance(last, current->rend()) - 1));
        next = std::move(copy);
    } while (!list_.compare_exchange_weak(current, next));
}

AdRewardList::Snapshot AdRewardList::Get() const { return list_.load(); }

std::size_t AdRewardList::Size() const
{
    Snapshot current = list_.load();
    return current ? current->size() : 0;
}

void AdRewardList::Clear() { list_.store(nullptr); }

}  // namespace sl
