#include "promotion/PromotionLoader.h"

#include <iostream>

#include "platform/FileSystem.h"
#include "platform/GameSettings.h"
#include "platform/Services.h"
#include "platform/WebClient.h"
#include "promotion/PackageList.h"

namespace sl {

namespace {

GameObject& RootOf(GameObject& object)
{
    GameObject* root = &object;
    while (root->Parent()) root = root->Parent();
    return *root;
}

}  // namespace

void PromotionLoader::OnEnable()
{
    if (removed_ || download_ != Download::NotStarted) return;
    // A copy whose object a sibling copy has just removed goes with it.
    if (Object().IsDestroyed() || CountInstances() > 1) {
        removed_ = true;
        Object().Destroy();
        return;
    }
    GetWorld().KeepAcrossScenes(RootOf(Object()));
}

void PromotionLoader::Start()
{
    if (removed_) return;
    const GameSettings* settings = GetServices().settings;
    const std::string server = settings ? settings->promotionServer : std::string();
    if (packagePath.empty()) packagePath = server + std::string(Kind().serverList);
    if (imagePath.empty()) imagePath = server + std::string(Kind().serverImage);
    download_ = Download::Running;
    StartSequence(LoadContentFromWeb());
}

void PromotionLoader::SayIfCut(const std::string& downloaded)
{
    const PackageList entries(downloaded);
    // A line feed after the last identifier makes an empty last piece, not one more game.
    const std::size_t games =
        entries.Count() > 1 && entries.Entry(entries.Count()).empty() ? entries.Count() - 1 : entries.Count();
    if (games <= PackageList::kMaxEntries) return;
    std::cerr << "promotion: the " << Kind().name << " list has " << games << " entries; only the first "
              << PackageList::kMaxEntries << " are used\n";
}

Sequence PromotionLoader::LoadContentFromWeb()
{
    Services& services = GetServices();
    WebClient* web = services.web;
    FileSystem* files = services.files;
    const PromotionKind& kind = Kind();
    if (!web || !files) {
        download_ = Download::Ended;
        co_return;
    }

    // The waits capture plain pointers: the requests are held by the locals here,
    // and a capture with a destructor in an awaited temporary is not safe with every compiler.
    const WebRequestPtr list = web->GetText(packagePath);
    const WebRequest* listRequest = list.get();
    co_await WaitUntil([listRequest] { return listRequest->done; });
    if (list->succeeded) {
        files->CreateDirectory(kind.localFolder);
        files->WriteText(kind.localList, list->text);
        // Said of a list as it arrives; the cache read back on later runs says nothing.
        SayIfCut(list->text);
    }

    for (std::size_t i = 1;; ++i) {
        // Read back from the cache each time: a failed list download falls back to the earlier run's list.
        const std::optional<std::string> cached = files->ReadText(kind.localList, PackageList::kMaxBytes);
        if (!cached) break;
        if (i > PackageList(*cached).UsedCount()) {
            LoadedFlag() = true;
            break;
        }
        // Fetched, checked, encoded as our own PNG and written by the client, away from the frame loop;
        // a failure leaves any cached picture i in place.
        files->CreateDirectory(kind.localFolder);
        const WebRequestPtr image = web->GetPictureInto(IndexedPng(imagePath, i), IndexedPng(kind.localImage, i));
        const WebRequest* imageRequest = image.get();
        co_await WaitUntil([imageRequest] { return imageRequest->done; });
    }
    download_ = Download::Ended;
}

}  // namespace sl
