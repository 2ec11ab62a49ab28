#include "promotion/CachedPromotion.h"

#include "platform/FileSystem.h"
#include "platform/GameObject.h"
#include "platform/ImageCodec.h"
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

PicturePtr ReadPicture(const Services& services, const PromotionKind& kind, std::size_t index)
{
    if (!services.files || !services.imageCodec) return nullptr;
    const std::string path = IndexedPng(kind.localImage, index);
    auto bytes = services.files->ReadBytes(path, kMaxPictureBytes);
    if (!bytes) return nullptr;
    auto texture = services.imageCodec->Decode(*bytes, ImageLimits{});
    if (!texture) return nullptr;
    const std::string stem = std::string(kind.localImage) + std::to_string(index);
    return std::make_shared<const Picture>(
        Picture{path, ResourceName(stem), std::make_shared<const Texture>(std::move(*texture)), nullptr});
}

std::string StorePageOf(const Services& services, const std::string& packageId)
{
    if (!services.settings || !PackageList::IsSafePackageId(packageId)) return {};
    return ProductPageAddress(*services.settings, packageId);
}

bool ShowEntry(Component& presenter, const PromotionKind& kind, std::size_t index)
{
    const Services& services = presenter.GetServices();
    GameObject* labelObject = presenter.Object().Child(0);
    GameObject* pictureObject = presenter.Object().Child(1);
    Label* label = labelObject ? labelObject->GetComponent<Label>() : nullptr;
    Image* image = pictureObject ? pictureObject->GetComponent<Image>() : nullptr;
    if (!label || !image) return false;

    const std::optional<PackageList> list = ReadList(services, kind);
    PicturePtr picture = list && index <= list->UsedCount() ? ReadPicture(services, kind, index) : nullptr;
    if (!picture) {
        image->picture = nullptr;
        label->text.clear();
        return false;
    }
    image->picture = std::move(picture);
    label->text = StorePageOf(services, list->Entry(index));
    return true;
}

void OpenAddress(const Services& services, const std::string& address)
{
    if (address.empty() || !services.urlOpener) return;
    services.urlOpener->OpenUrl(address);
}

}  // namespace sl::cached_promotion
