#include "services/PngCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>

namespace sl {

namespace {

constexpr std::size_t kSignatureBytes = 8;
constexpr png_uint_32 kMaxSideChunks = 64;
// Room for one row of the widest picture the limits let through, or a large
// side chunk; a chunk that inflates past it is an error.
constexpr png_alloc_size_t kMaxChunkBytes = 1024 * 1024;

// Where the decoder reads from; libpng asks for bytes and we refuse to read past the end.
struct ReadCursor {
    std::span<const unsigned char> bytes;
    std::size_t offset = 0;
};

// libpng reports a fatal error by longjmp; the message is kept for the caller.
struct ErrorState {
    std::string message;
};

void OnError(png_structp png, png_const_charp message)
{
    if (auto* state = static_cast<ErrorState*>(png_get_error_ptr(png))) state->message = message;
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep out, png_size_t count)
{
    auto* cursor = static_cast<ReadCursor*>(png_get_io_ptr(png));
    if (count > cursor->bytes.size() - cursor->offset) png_error(png, "truncated picture");
    std::memcpy(out, cursor->bytes.data() + cursor->offset, count);
    cursor->offset += count;
}

// Where the encoder writes to; past the cap the encoding stops, so a picture that would come
// out too large costs no more memory than the cap.
struct WriteCursor {
    std::vector<unsigned char> bytes;
    std::size_t cap = SIZE_MAX;
};

void WriteBytes(png_structp png, png_bytep data, png_size_t count)
{
    auto* out = static_cast<WriteCursor*>(png_get_io_ptr(png));
    if (count > out->cap - out->bytes.size()) png_error(png, "larger than allowed");
    out->bytes.insert(out->bytes.end(), data, data + count);
}

void Flush(png_structp) {}

bool Fail(std::string* error, std::string reason)
{
    if (error) *error = std::move(reason);
    return false;
}

// Asks libpng for 8-bit RGBA rows, whatever the stored form.
void RequestRgba(png_structp png, png_infop info)
{
    const png_byte colour = png_get_color_type(png, info);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(colour & PNG_COLOR_MASK_ALPHA)) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

}  // namespace

std::optional<Texture> PngCodec::Decode(std::span<const unsigned char> bytes, const ImageLimits& limits,
                                        std::string* error) const
{
    if (bytes.size() < kSignatureBytes || png_sig_cmp(bytes.data(), 0, kSignatureBytes) != 0) {
        Fail(error, "not a PNG picture");
        return std::nullopt;
    }
    ErrorState state;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    if (!png) {
        Fail(error, "out of memory");
        return std::nullopt;
    }
    png_infop info = png_create_info_struct(png);
    ReadCursor cursor{bytes, 0};
    // Declared before setjmp so that a longjmp leaves them in a known state.
    std::optional<Texture> texture;
    std::vector<png_bytep> rows;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        Fail(error, state.message.empty() ? "damaged PNG picture" : "damaged PNG picture: " + state.message);
        return std::nullopt;
    }
    png_set_read_fn(png, &cursor, ReadBytes);
    // libpng refuses a header over these before allocating anything for it.
    png_set_user_limits(png, static_cast<png_uint_32>(limits.maxWidth), static_cast<png_uint_32>(limits.maxHeight));
    // Text, profile and other side chunks can inflate without bound: they get
    // little memory and few of them.
    png_set_chunk_cache_max(png, kMaxSideChunks);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    // What libpng would shrug off as a side chunk over the limits (a bomb) or
    // data past the picture is a damaged picture for us.
    png_set_benign_errors(png, 0);
    png_read_info(png, info);
    const std::uint64_t pixels =
        std::uint64_t(png_get_image_width(png, info)) * std::uint64_t(png_get_image_height(png, info));
    if (pixels > limits.maxPixels) png_error(png, "more pixels than may be decoded now");
    RequestRgba(png, info);

    texture.emplace();
    texture->width = static_cast<int>(png_get_image_width(png, info));
    texture->height = static_cast<int>(png_get_image_height(png, info));
    const std::size_t stride = static_cast<std::size_t>(texture->width) * 4;
    if (png_get_rowbytes(png, info) != stride) png_error(png, "unexpected row size");
    texture->rgba.resize(stride * static_cast<std::size_t>(texture->height));
    rows.resize(static_cast<std::size_t>(texture->height));
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = texture->rgba.data() + y * stride;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return texture;
}

std::vector<unsigned char> PngCodec::EncodePng(const Texture& texture, std::size_t maxBytes) const
{
    WriteCursor out;
    out.cap = maxBytes;
    const std::size_t stride = static_cast<std::size_t>(texture.width) * 4;
    if (texture.width <= 0 || texture.height <= 0 || texture.rgba.size() != stride * texture.height) return {};

    ErrorState state;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows(static_cast<std::size_t>(texture.height));
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return {};
    }
    png_set_write_fn(png, &out, WriteBytes, Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(texture.width), static_cast<png_uint_32>(texture.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = const_cast<png_bytep>(texture.rgba.data() + y * stride);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::move(out.bytes);
}

}  // namespace sl
