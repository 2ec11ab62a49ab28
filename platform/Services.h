#pragma once

namespace sl {

class PreferencesStore;
class LocalClock;
class Analytics;
class UrlOpener;
class InputActions;
class AdMediation;
class WebClient;
class FileSystem;
class ImageCodec;
class PictureFiles;
class NativeAdService;
class AccessibilityStore;
class ControlBindings;
class TraceLog;
struct DisplayState;
struct GameSettings;
struct Session;

// The platform services game code may use. app/ wires the real ones, tests
// their fakes; a service a build does not have stays null.
struct Services {
    PreferencesStore* prefs = nullptr;
    LocalClock* clock = nullptr;
    const GameSettings* settings = nullptr;
    Analytics* analytics = nullptr;
    UrlOpener* urlOpener = nullptr;
    InputActions* input = nullptr;
    AdMediation* ads = nullptr;
    WebClient* web = nullptr;
    FileSystem* files = nullptr;  // the persistent data folder
    const ImageCodec* imageCodec = nullptr;
    PictureFiles* pictureFiles = nullptr;  // pictures of the data folder, decoded in the background
    NativeAdService* nativeAds = nullptr;
    AccessibilityStore* accessibility = nullptr;  // text size and sound captions
    Session* session = nullptr;                   // the game's own state between scenes, kept by app/
    ControlBindings* controls = nullptr;          // the player's keys and buttons (the desktop's)
    DisplayState* display = nullptr;              // the 3D view's quality and the pointer
    const TraceLog* trace = nullptr;              // where --trace lines go
};

}  // namespace sl
