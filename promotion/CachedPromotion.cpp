/*
 * Turns the files kept in the data folder into what a presenter displays. ShowEntry ties the steps
 * together: it reads the list, takes the picture from the caller's map or from ReadPicture, sizes
 * the layout, and leaves the entry's store page in the label. A later tap hands that label text to
 * OpenAddress. Missing services and unreadable files end in an empty result or no action, and no
 * state is held here between calls.
 */
#include "promotion/CachedPromotion.h"

#include "platform/FileSystem.h"
#include "platform/GameObject.h"
#include "platform/ImageCodec.h"
#include "platform/Layout.h"
#include "platform/PictureFiles.h"
#include "platform/Services.h"
#include "platform/StorePages.h"
#include "platform/UrlOpener.h"
#include "platform/Widgets.h"

namespace sl::cached_promotion {

std::optional<PackageList> ReadList(const Services& services, const PromotionKind& kind)
{
    if (!services.files) return std::nullopt;
    auto text = services.files->ReadText(kind.localList, PackageList::kMaxBytes);
    if (!text) return std::nullopt;
    return PackageList(*text);
}

PicturePtr ReadPicture(const Services& services, const PromotionKind& kind, std::size_t index, Vec2 slot)
{
    if (!services.files || !services.imageCodec) return nullptr;
    // For the stem "/Banners/Banner" and index 2 the path is "/Banners/Banner2.png", while the
    // name is made from the same stem without ".png".
    const std::string path = IndexedPng(kind.localImage, index);
    const std::string stem = std::string(kind.localImage) + std::to_string(index);
    // With this service the picture carries a source and no texture yet; without it the file is
    // decoded here and the picture carries the finished texture. A failed open does not fall back
    // to decoding here.
    if (services.pictureFiles) {
        auto source = services.pictureFiles->Open(path, kMaxPictureBytes, slot);
        if (!source) return nullptr;
        return std::make_shared<const Picture>(Picture{path, ResourceName(stem), nullptr, std::move(source)});
    }
    auto bytes = services.files->ReadBytes(path, kMaxPictureBytes);
    if (!bytes) return nullptr;
    auto texture = services.imageCodec->Decode(*bytes, ImageLimits{});
    if (!texture) return nullptr;
    return std::make_shared<const Picture>(
        Picture{path, ResourceName(stem), std::make_shared<const Texture>(std::move(*texture)), nullptr});
}

std::string StorePageOf(const Services& services, const std::string& packageId)
{
    // The identifier is checked before it becomes part of an address; an empty result later makes
    // OpenAddress do nothing.
    if (!services.settings || !PackageList::IsSafePackageId(packageId)) return {};
    return ProductPageAddress(*services.settings, packageId);
}

bool ShowEntry(Component& presenter, const PresenterParts& parts, const PromotionKind& kind, std::size_t index,
               Vec2 slot, ShownPictures* shown)
{
    const Services& services = presenter.GetServices();
    Label* label = parts.address;
    Image* image = parts.picture ? parts.picture->GetComponent<Image>() : nullptr;
    if (!label || !image) return false;

    const std::optional<PackageList> list = ReadList(services, kind);
    PicturePtr picture;
    // The list is read on each call and decides whether the entry exists, so a picture file beyond
    // the used entries is not shown.
    if (list && index <= list->UsedCount()) {
        // The cache does not change once the loader has gone through its list: a picture shown before is the same.
        auto known = shown ? shown->find(index) : ShownPictures::iterator{};
        // The map is tested first because without one `known` is a default iterator that must not
        // be compared.
        if (shown && known != shown->end())
            picture = known->second;
        else
            picture = ReadPicture(services, kind, index, slot);
        // Only successful reads are remembered, so a failed picture is tried again the next time
        // its entry comes up.
        if (shown && picture) (*shown)[index] = picture;
    }
    if (!picture) {
        image->picture = nullptr;
        label->text.clear();
        return false;
    }
    // Its own pixel size, unless that is larger than the slot.
    if (slot.x > 0.0f && slot.y > 0.0f) {
        RectLayout* layout = parts.picture->GetComponent<RectLayout>();
        if (!layout) layout = &parts.picture->AddComponent<RectLayout>();
        layout->size = FittedSize({float(picture->Width()), float(picture->Height())}, slot);
    }
    image->picture = std::move(picture);
    // The list is certain to hold a value here, since a picture is found only inside the branch
    // that tested it.
    label->text = StorePageOf(services, list->Entry(index));
    return true;
}

void OpenAddress(const Services& services, const std::string& address)
{
    if (address.empty() || !services.urlOpener) return;
    services.urlOpener->OpenUrl(address);
}

}  // namespace sl::cached_promotion
