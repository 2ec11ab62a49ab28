// Any text as a promotion list: counting, entries and the identifier rule must
// hold, and an identifier the rule lets through must make an address the
// opener accepts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/GameSettings.h"
#include "platform/StorePages.h"
#include "promotion/PackageList.h"
#include "services/DesktopUrlOpener.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const sl::PackageList list(text);

    std::size_t feeds = 0;
    for (char c : text) feeds += c == '\n';
    if (list.Count() != feeds + 1) std::abort();
    if (list.UsedCount() > sl::PackageList::kMaxEntries) std::abort();

    sl::GameSettings settings;
    settings.storeAddress = "https://store.example";
    for (std::size_t k = 1; k <= list.UsedCount(); ++k) {
        const std::string entry = list.Entry(k);
        if (entry.find('\n') != std::string::npos) std::abort();
        if (!sl::PackageList::IsSafePackageId(entry)) continue;
        if (entry.size() > sl::PackageList::kMaxPackageIdLength) std::abort();
        const std::string address = sl::ProductPageAddress(settings, entry);
        if (!sl::DesktopUrlOpener::IsOpenable(address, settings.storeAddress)) std::abort();
    }
    return 0;
}
