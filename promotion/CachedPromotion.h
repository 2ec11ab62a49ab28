#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "platform/Math.h"
#include "platform/Resources.h"
#include "promotion/PackageList.h"
#include "promotion/PromotionKind.h"

namespace sl {

class Component;
class GameObject;
class Label;
struct Services;

// What the presenters read back from the promotion cache; they never touch the network.
namespace cached_promotion {

// Cached pictures were written by the loader, but the folder is the player's
// to damage: they are decoded within the same limits as downloads.
constexpr std::size_t kMaxPictureBytes = 4 * 1024 * 1024;

std::optional<PackageList> ReadList(const Services& services, const PromotionKind& kind);
// Picture `index` of the kind as a picture named after its file ("Banner2"); nothing when
// unreadable. Where the platform decodes in the background, its pixels follow later, scaled down
// to fit `slot` when larger.
PicturePtr ReadPicture(const Services& services, const PromotionKind& kind, std::size_t index, Vec2 slot = {});
// The store page of a listed game; empty for an identifier the game will not put in an address.
std::string StorePageOf(const Services& services, const std::string& packageId);

// The pictures a presenter has shown, by entry: a picture comes back to the same texture.
using ShownPictures = std::map<std::size_t, PicturePtr>;

// A presenter's two parts, handed over by the scene's builder: the label that keeps the
// address of the entry shown and the object with the picture's image.
struct PresenterParts {
    Label* address = nullptr;
    GameObject* picture = nullptr;
};

// Puts entry `index` on a presenter's parts. The picture takes its own size where it fits
// `slot` (0 by 0: no bound) and is scaled down to fit it, its shape kept, where
// it is larger, so it never covers or takes the presses of what lies beside it.
// False, with both cleared, when the entry's picture or list cannot be read:
// that entry shows nothing.
bool ShowEntry(Component& presenter, const PresenterParts& parts, const PromotionKind& kind, std::size_t index,
               Vec2 slot = {}, ShownPictures* shown = nullptr);

// Opens an address from a presenter's label; an empty label opens nothing.
void OpenAddress(const Services& services, const std::string& address);

}  // namespace cached_promotion
}  // namespace sl
