#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "profile/Session.h"
#include "promotion/PromotionKind.h"

namespace sl {

// Downloads one kind's list and pictures into the data folder once per
// process, then raises the kind's loaded flag in the session. The first scene
// that holds a loader keeps it alive; copies in later scenes remove themselves.
class PromotionLoader : public Component {
public:
    enum class Download { NotStarted, Running, Ended };

    // Set from the promotion server's address when the loader starts, unless the scene set them.
    std::string packagePath;
    std::string imagePath;

    // Where the download sequence is; a removed copy never starts one.
    Download DownloadState() const { return download_; }
    virtual const PromotionKind& Kind() const = 0;
    virtual bool& LoadedFlag() const = 0;

protected:
    void OnEnable() override;
    void Start() override;
    // Live loaders of the same class as this one, this one included.
    virtual int CountInstances() const = 0;

    Sequence LoadContentFromWeb();

    template <class T>
    int CountOf() const
    {
        int count = 0;
        GetWorld().ForEachActive([&](GameObject& o) {
            if (!o.IsDestroyed() && o.GetComponent<T>()) ++count;
        });
        return count;
    }

private:
    // Says, of a list just downloaded, when the game uses only part of it.
    void SayIfCut(const std::string& downloaded);

    bool removed_ = false;
    Download download_ = Download::NotStarted;
};

template <class Self, PromotionKindId id>
class PromotionLoaderOf : public PromotionLoader {
public:
    const PromotionKind& Kind() const override { return KindOf(id); }

protected:
    int CountInstances() const override { return CountOf<Self>(); }
};

class _CPBannersManager : public PromotionLoaderOf<_CPBannersManager, PromotionKindId::Banners> {
public:
    bool& LoadedFlag() const override { return SessionOf(*this).promotion.bannersLoaded; }
};

class _CPIconsManager : public PromotionLoaderOf<_CPIconsManager, PromotionKindId::Icons> {
public:
    bool& LoadedFlag() const override { return SessionOf(*this).promotion.iconsLoaded; }
};

class _CPInterstitialsManager : public PromotionLoaderOf<_CPInterstitialsManager, PromotionKindId::Interstitials> {
public:
    bool& LoadedFlag() const override { return SessionOf(*this).promotion.interstitialsLoaded; }
};

class _CPNativesManager : public PromotionLoaderOf<_CPNativesManager, PromotionKindId::Natives> {
public:
    bool& LoadedFlag() const override { return SessionOf(*this).promotion.nativesLoaded; }
};

}  // namespace sl
