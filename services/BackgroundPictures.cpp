/*
 * Opens a PNG picture in two stages, so that its size is known at once while its pixels arrive
 * later. Open checks the header on the calling thread, works out the size to show and returns a
 * source holding that size and a future. A job posted to the worker then reads and decodes the
 * file, shrinks it with ScaledDown if needed and fulfils the future. A null return means the
 * header was refused; a failure after that shows up as a null texture in the future.
 */
#include "services/BackgroundPictures.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <future>

#include "platform/ImageCodec.h"
#include "services/CurlWebClient.h"
#include "services/DataFolder.h"
#include "services/RegularFile.h"

namespace sl {

namespace {

// The signature and the header chunk, where a PNG picture gives its size.
constexpr std::size_t kHeaderBytes = 24;
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Each byte is widened before the shift, as a high first byte would overflow a signed int. Bytes
// 00 00 07 80 give 7 * 256 + 128 = 1920.
std::uint32_t BigEndian(const unsigned char* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

}  // namespace

BackgroundPictures::BackgroundPictures(const DataFolder& folder, const ImageCodec& codec, CurlWebClient& worker)
    : folder_(folder), codec_(codec), worker_(worker)
{}

std::shared_ptr<const PixelSource> BackgroundPictures::Open(std::string_view path, std::size_t maxBytes, Vec2 fit)
{
    const std::optional<std::string> file = folder_.PathOf(path);
    if (!file) return nullptr;
    // The size from the header alone: the rest is read and decoded on the worker.
    std::array<unsigned char, kHeaderBytes> header{};
    {
        const regular_file::Opened opened = regular_file::Open(*file, regular_file::Links::Refuse);
        if (!opened) return nullptr;
        if (::pread(opened.Fd(), header.data(), header.size(), 0) != static_cast<ssize_t>(header.size()))
            return nullptr;
    }
    // The chunk's name sits at 12, after the 8 signature bytes and a 4-byte length; width and
    // height follow at 16 and 20.
    if (std::memcmp(header.data(), kSignature, sizeof kSignature) != 0 ||
        std::memcmp(header.data() + 12, "IHDR", 4) != 0)
        return nullptr;
    const ImageLimits limits;
    const std::uint32_t width = BigEndian(header.data() + 16);
    const std::uint32_t height = BigEndian(header.data() + 20);
    // Compared while still unsigned, so a huge value cannot turn negative and slip under the
    // limit.
    if (width == 0 || height == 0 || width > std::uint32_t(limits.maxWidth) || height > std::uint32_t(limits.maxHeight))
        return nullptr;
    const Vec2 shown = FittedSize({float(width), float(height)}, fit);
    const int shownWidth = static_cast<int>(shown.x);
    const int shownHeight = static_cast<int>(shown.y);

    auto promise = std::make_shared<std::promise<TexturePtr>>();
    std::shared_future<TexturePtr> pixels = promise->get_future().share();
    // The job owns copies of the path and the shared promise, since it may run after this call
    // returns. It holds this object only by pointer, so the object must outlive the job.
    worker_.Post([this, promise, name = std::string(path), maxBytes, shownWidth, shownHeight] {
        TexturePtr result;
        if (auto bytes = folder_.ReadBytes(name, maxBytes)) {
            if (std::optional<Texture> decoded = codec_.Decode(*bytes, ImageLimits{})) {
                // Frees the encoded bytes before scaling needs a second pixel buffer.
                bytes.reset();
                if (decoded->width != shownWidth || decoded->height != shownHeight)
                    decoded = ScaledDown(*decoded, shownWidth, shownHeight);
                result = std::make_shared<const Texture>(std::move(*decoded));
            }
        }
        // Reached after a failed read or decode too, so whoever waits on the future gets null
        // instead of waiting on.
        promise->set_value(std::move(result));
    });
    return std::make_shared<const PixelSource>(shownWidth, shownHeight, std::move(pixels));
}

// Averages the block of source pixels behind each output pixel. Shrinking 5 columns to 2 takes
// columns 0 to 1 for the first and 2 to 4 for the second, so none is skipped or counted twice.
Texture BackgroundPictures::ScaledDown(const Texture& texture, int width, int height)
{
    Texture out{width, height, std::vector<unsigned char>(std::size_t(width) * height * 4)};
    for (int y = 0; y < height; ++y) {
        const int y0 = static_cast<int>(std::int64_t(y) * texture.height / height);
        // At least one row is taken even where the output is taller than the source; otherwise the
        // count below could be zero and the division would fail.
        const int y1 = std::max(y0 + 1, static_cast<int>(std::int64_t(y + 1) * texture.height / height));
        for (int x = 0; x < width; ++x) {
            const int x0 = static_cast<int>(std::int64_t(x) * texture.width / width);
            const int x1 = std::max(x0 + 1, static_cast<int>(std::int64_t(x + 1) * texture.width / width));
            std::array<std::uint64_t, 4> sum{};
            for (int sy = y0; sy < y1; ++sy) {
                const unsigned char* row = texture.rgba.data() + (std::size_t(sy) * texture.width + x0) * 4;
                for (int sx = x0; sx < x1; ++sx, row += 4)
                    for (int c = 0; c < 4; ++c) sum[c] += row[c];
            }
            const std::uint64_t count = std::uint64_t(y1 - y0) * std::uint64_t(x1 - x0);
            unsigned char* target = out.rgba.data() + (std::size_t(y) * width + x) * 4;
            for (int c = 0; c < 4; ++c) target[c] = static_cast<unsigned char>(sum[c] / count);
        }
    }
    return out;
}

}  // namespace sl
