/*
 * Turns asset paths into pictures, sounds and texts, and caches the outcome under the path,
 * failures included, so a repeated request neither reads nor warns again. A picture gets only its
 * size at load time, taken from the PNG header; its pixels come from a PixelSource that calls the
 * codec when asked. Pictures with identical bytes share one source, found through a content hash.
 * Sounds are read whole, and their length is worked out from the WAV or Ogg headers without
 * decoding.
 */
#include "services/FileResources.h"

#include <cstdint>
#include <ostream>
#include <span>

#include "platform/AssetsFolder.h"

namespace sl {

namespace {

constexpr char kPictureExtension[] = ".png";
constexpr const char* kSoundExtensions[] = {".ogg", ".wav"};

// Little-endian, so the last byte is taken first: 44 AC 00 00 gives 0xAC44, 44100. The caller
// checks the range and asks for at most four bytes.
std::uint32_t Little(std::string_view bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::uint64_t Little64(std::string_view bytes, std::size_t at)
{
    return std::uint64_t{Little(bytes, at + 4, 4)} << 32 | Little(bytes, at, 4);
}

// Seconds of a RIFF WAVE file: the data chunk's size over the bytes a second.
std::optional<float> WaveLength(std::string_view bytes)
{
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return std::nullopt;
    std::uint32_t bytesPerSecond = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = Little(bytes, at + 4, 4);
        // The chunk's content starts 8 bytes after its id, and the bytes a second lie 8 further
        // in, hence 16. The check on 24 keeps the read inside the file.
        if (id == "fmt " && size >= 16 && at + 24 <= bytes.size()) bytesPerSecond = Little(bytes, at + 16, 4);
        if (id == "data") {
            if (bytesPerSecond == 0) return std::nullopt;
            // A file cut short counts only the bytes it has: 88200 present at 44100 a second is 2
            // seconds, even if the header claims more.
            const std::size_t present = std::min<std::size_t>(size, bytes.size() - at - 8);
            return static_cast<float>(static_cast<double>(present) / bytesPerSecond);
        }
        // Chunks are padded to an even size, so one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + std::size_t{size} + (size & 1);
    }
    return std::nullopt;
}

// Seconds of an Ogg Vorbis file: the granule position (samples) of its last
// page over the sample rate of its identification header.
std::optional<float> OggVorbisLength(std::string_view bytes)
{
    constexpr std::size_t kPageHeader = 27, kGranule = 6, kRate = 12;
    if (bytes.size() < kPageHeader || bytes.substr(0, 4) != "OggS") return std::nullopt;
    // Byte 26 counts the segments, and their table of one byte each follows the header; with one
    // segment the packet starts at 28.
    const std::size_t packet = kPageHeader + static_cast<unsigned char>(bytes[26]);
    if (packet + 16 > bytes.size() || bytes.substr(packet, 7) != "\x01vorbis") return std::nullopt;
    const std::uint32_t rate = Little(bytes, packet + kRate, 4);
    // The first page is at 0, so rfind finds at least that one and last is never npos.
    const std::size_t last = bytes.rfind("OggS");
    if (rate == 0 || last + kPageHeader > bytes.size()) return std::nullopt;
    // 132300 samples at 44100 a second give 3 seconds.
    return static_cast<float>(static_cast<double>(Little64(bytes, last + kGranule)) / rate);
}

struct PngSize {
    int width = 0;
    int height = 0;
};

// The size a PNG file's header gives, read without decoding it.
std::optional<PngSize> ReadPngSize(std::string_view bytes)
{
    constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
    constexpr std::size_t kWidthAt = 16, kHeightAt = 20;
    if (bytes.size() < kHeightAt + 4 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    // PNG numbers are big-endian: 00 00 04 00 is 1024.
    const auto big = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    const std::uint32_t width = big(kWidthAt), height = big(kHeightAt);
    // The upper bound also keeps the casts to int in range.
    if (width == 0 || height == 0 || width > 1u << 20 || height > 1u << 20) return std::nullopt;
    return PngSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<float> SoundLength(std::string_view bytes)
{
    if (auto seconds = WaveLength(bytes)) return seconds;
    return OggVorbisLength(bytes);
}

}  // namespace

FileResources::FileResources(std::string assetsFolder, const ImageCodec& codec, std::ostream& warnings)
    : assetsFolder_(std::move(assetsFolder)), codec_(codec), warnings_(warnings)
{}

TexturePtr FileResources::PlaceholderPixels()
{
    static const TexturePtr placeholder = [] {
        constexpr int kSize = 64, kSquare = 8;
        auto t = std::make_shared<Texture>(Texture{kSize, kSize, std::vector<unsigned char>(kSize * kSize * 4)});
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Squares alternate by the parity of column plus row: pixel (8, 0) gives 1 and is
                // black, (8, 8) gives 2 and is magenta.
                const bool magenta = (x / kSquare + y / kSquare) % 2 == 0;
                unsigned char* p = &t->rgba[static_cast<std::size_t>(y * kSize + x) * 4];
                p[0] = magenta ? 255 : 0;
                p[1] = 0;
                p[2] = magenta ? 255 : 0;
                p[3] = 255;
            }
        return TexturePtr(std::move(t));
    }();
    return placeholder;
}

PicturePtr FileResources::LoadPicture(std::string_view path)
{
    if (auto it = pictures_.find(path); it != pictures_.end()) return it->second;
    auto picture =
        std::make_shared<const Picture>(Picture{std::string(path), ResourceName(path), nullptr, SourceFor(path)});
    pictures_.emplace(std::string(path), picture);
    return picture;
}

SoundClipPtr FileResources::LoadSound(std::string_view path)
{
    if (auto it = sounds_.find(path); it != sounds_.end()) return it->second;
    auto clip = std::make_shared<const SoundClip>(ReadClip(path));
    sounds_.emplace(std::string(path), clip);
    return clip;
}

std::optional<std::string> FileResources::LoadText(std::string_view path)
{
    if (auto it = texts_.find(path); it != texts_.end()) return it->second;
    std::string error;
    auto text = ReadAssetFile(assetsFolder_, path, AssetsFolder::kMaxTextBytes, &error);
    if (!text) Warn("data file", path, error);
    // A failed read is stored as an empty optional, so a file that appears later is not noticed.
    texts_.emplace(std::string(path), text);
    return text;
}

std::shared_ptr<const PixelSource> FileResources::SourceFor(std::string_view path)
{
    const auto placeholder = [] {
        const TexturePtr pixels = PlaceholderPixels();
        return std::make_shared<const PixelSource>(pixels->width, pixels->height, [pixels] { return pixels; });
    };
    std::string error;
    const std::string file = std::string(path) + kPictureExtension;
    auto bytes = ReadAssetFile(assetsFolder_, file, kMaxPictureBytes, &error);
    if (!bytes) {
        Warn("picture", path, error);
        return placeholder();
    }
    const std::size_t hash = std::hash<std::string_view>{}(*bytes);
    for (auto [at, end] = sources_.equal_range(hash); at != end; ++at) {
        // Different contents may share a hash, so the size and then the bytes decide; an earlier
        // file that can no longer be read is no match.
        if (at->second.size != bytes->size()) continue;
        // The same hash is all but surely the same content; the earlier file says for sure.
        const auto earlier = ReadAssetFile(assetsFolder_, at->second.file, kMaxPictureBytes);
        if (earlier && *earlier == *bytes) return at->second.pixels;
    }
    const std::optional<PngSize> size = ReadPngSize(*bytes);
    // Too large a picture is turned away from its header alone, before it is given to the codec.
    if (!size || size->width > kPictureLimits.maxWidth || size->height > kPictureLimits.maxHeight) {
        Warn("picture", path, file + " is not a PNG picture within the limits");
        return placeholder();
    }
    // The decode runs at first draw, and again if the pixels were let go after an upload, each
    // time from the file read afresh. A file that turns out damaged, or that changed since it
    // was placed, shows the placeholder, said once.
    auto decode = [this, file, size = bytes->size(), hash, name = std::string(path),
                   damaged = false]() mutable -> TexturePtr {
        // The flag lives in the closure, so all pictures sharing this source stop rereading the
        // file after one failure. The closure also holds this, so the FileResources must outlive
        // any source that may still decode.
        if (damaged) return PlaceholderPixels();
        std::string reason;
        const auto now = ReadAssetFile(assetsFolder_, file, kMaxPictureBytes, &reason);
        // The source's width and height were read at load time, and different bytes could bring
        // another size.
        if (now && (now->size() != size || std::hash<std::string_view>{}(*now) != hash))
            reason = file + " changed since the game started";
        else if (now) {
            const auto* data = reinterpret_cast<const unsigned char*>(now->data());
            if (auto texture = codec_.Decode(std::span(data, now->size()), kPictureLimits, &reason))
                return std::make_shared<const Texture>(std::move(*texture));
        }
        // The name is the path that first brought this content; others sharing it get no warning
        // of their own.
        Warn("picture", name, reason);
        damaged = true;
        return PlaceholderPixels();
    };
    auto source = std::make_shared<const PixelSource>(size->width, size->height, std::move(decode));
    sources_.emplace(hash, Source{file, bytes->size(), source});
    return source;
}

SoundClip FileResources::ReadClip(std::string_view path)
{
    SoundClip clip{std::string(path), ResourceName(path), 1.0f, nullptr};
    std::string error;
    for (const char* extension : kSoundExtensions) {
        std::string tried;
        const auto bytes = ReadAssetFile(assetsFolder_, std::string(path) + extension, kMaxSoundBytes, &tried);
        if (!bytes) {
            error += (error.empty() ? "" : "; ") + tried;
            continue;
        }
        const std::optional<float> length = SoundLength(*bytes);
        if (!length) {
            // A file that can be read but not timed ends the search, so a bad .ogg does not fall
            // back to a .wav beside it. Earlier misses are dropped from the message.
            error = std::string(path) + extension + " is not a WAV or Ogg Vorbis sound";
            break;
        }
        clip.length = *length;
        clip.data = std::make_shared<const std::vector<unsigned char>>(bytes->begin(), bytes->end());
        return clip;
    }
    Warn("sound", path, error);
    return clip;
}

void FileResources::Warn(std::string_view kind, std::string_view path, const std::string& reason)
{
    warnings_ << "strikeline: warning: no " << kind << " for \"" << path << "\" (" << reason << ")";
    if (kind == "picture") warnings_ << "; a placeholder is shown";
    warnings_ << "\n";
}

}  // namespace sl
