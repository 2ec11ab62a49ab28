/*
 * Runs one endless sequence per enabling: wait for the loaded flag, show the current entry, hold
 * it for a period, then step on. The position lives in the subclass's Index(), so a new sequence
 * starts from the entry last reached.
 */
#include "promotion/PromotionCycler.h"

#include "platform/Widgets.h"
#include "promotion/CachedPromotion.h"

namespace sl {

void PromotionCycler::OnEnable() { StartSequence(EnableAndShuffle(Index())); }

Sequence PromotionCycler::EnableAndShuffle(int id)
{
    co_await WaitUntil([this] { return Loaded(); });
    while (true) {
        const bool shown =
            cached_promotion::ShowEntry(*this, parts, Kind(), static_cast<std::size_t>(id), slot, &shown_);
        if (parts.picture) parts.picture->SetActive(shown);
        co_await Wait(Period());
        const auto list = cached_promotion::ReadList(GetServices(), Kind());
        const int count = list ? static_cast<int>(list->UsedCount()) : 0;
        // With three entries the index runs 1, 2, 3, 1; a missing list counts as 0 and gives 1.
        Index() = Index() < count ? Index() + 1 : 1;
        id = Index();
    }
}

void PromotionCycler::Onclick(Label& label) { cached_promotion::OpenAddress(GetServices(), label.text); }

void PromotionCycler::OnPictureClick(GameObject&)
{
    if (parts.address) Onclick(*parts.address);
}

}  // namespace sl
