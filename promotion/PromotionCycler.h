#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "promotion/CachedPromotion.h"
#include "promotion/PromotionKind.h"
#include "promotion/PromotionLoader.h"

namespace sl {

class Label;

// Shows a kind's cached entries in list order, one a period, once its loader
// has raised the loaded flag. Its parts: a label with the store page of the
// entry shown and the picture (inactive until something is shown).
class PromotionCycler : public Component {
public:
    // The room the picture has, in canvas units: a larger picture is scaled down into it (0 by 0: no bound).
    Vec2 slot;
    cached_promotion::PresenterParts parts;  // set by the scene's builder

    // Opens the address the label holds (a tap on the picture).
    void Onclick(Label& label);
    // The picture's button: reads the address from the label.
    void OnPictureClick(GameObject& clicked);

protected:
    virtual const PromotionKind& Kind() const = 0;
    virtual bool Loaded() const = 0;
    virtual float Period() const = 0;
    virtual int& Index() = 0;

    void OnEnable() override;
    Sequence EnableAndShuffle(int id);

private:
    cached_promotion::ShownPictures shown_;
};

class _BannerEnablerAndSwitcher : public PromotionCycler {
public:
    int bannerId = 1;

protected:
    const PromotionKind& Kind() const override { return KindOf(PromotionKindId::Banners); }
    bool Loaded() const override { return SessionOf(*this).promotion.bannersLoaded; }
    float Period() const override { return 3.0f; }
    int& Index() override { return bannerId; }
};

class _IconEnablerAndSwitcher : public PromotionCycler {
public:
    int iconId = 1;

protected:
    const PromotionKind& Kind() const override { return KindOf(PromotionKindId::Icons); }
    bool Loaded() const override { return SessionOf(*this).promotion.iconsLoaded; }
    float Period() const override { return 2.0f; }
    int& Index() override { return iconId; }
};

class _NativeEnablerAndSwitcher : public PromotionCycler {
public:
    int nativeId = 1;

protected:
    const PromotionKind& Kind() const override { return KindOf(PromotionKindId::Natives); }
    bool Loaded() const override { return SessionOf(*this).promotion.nativesLoaded; }
    float Period() const override { return 2.0f; }
    int& Index() override { return nativeId; }
};

}  // namespace sl
