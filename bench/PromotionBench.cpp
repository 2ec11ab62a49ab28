#include <benchmark/benchmark.h>

#include <string>

#include "promotion/PackageList.h"
#include "services/DataFolder.h"
#include "services/PngCodec.h"
#include "tests/support/PngBytes.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace sl;

// The largest list the game takes (64 KiB): split, and every used entry stripped and checked.
void BM_PromotionListLargest(benchmark::State& state)
{
    std::string text;
    for (int i = 0; text.size() + 32 < PackageList::kMaxBytes; ++i)
        text += "com.maker.game_" + std::to_string(i) + "\r\n";
    for (auto _ : state) {
        const PackageList list(text);
        int safe = 0;
        for (std::size_t k = 1; k <= list.UsedCount(); ++k) safe += PackageList::IsSafePackageId(list.Entry(k));
        benchmark::DoNotOptimize(safe);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PromotionListLargest);

Texture Picture(int width, int height)
{
    Texture texture{width, height, {}};
    texture.rgba.resize(std::size_t(width) * height * 4);
    for (std::size_t i = 0; i < texture.rgba.size(); ++i)
        texture.rgba[i] = static_cast<unsigned char>((i * 31) ^ (i >> 9));
    return texture;
}

// What a loader does with each downloaded picture, at interstitial size: decode, encode, write.
void BM_PromotionPictureDecodeEncodeWrite(benchmark::State& state)
{
    const PngCodec codec;
    const std::vector<unsigned char> download = codec.EncodePng(Picture(1280, 720));
    test::TempFolder folder;
    DataFolder files(folder.Path().string());
    files.CreateDirectory("/Interstitials");
    for (auto _ : state) {
        const auto texture = codec.Decode(download, ImageLimits{});
        const auto png = codec.EncodePng(*texture);
        benchmark::DoNotOptimize(files.WriteBytes("/Interstitials/Interstitial1.png", png));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * download.size()));
}
BENCHMARK(BM_PromotionPictureDecodeEncodeWrite)->Unit(benchmark::kMillisecond);

// A refused picture costs only its header: 100000 x 100000 is turned away before any pixel memory.
void BM_PromotionPictureRefusedByItsHeader(benchmark::State& state)
{
    const PngCodec codec;
    const std::vector<unsigned char> png = test::png_bytes::Rgba(100000, 100000, test::png_bytes::SolidRows(1, 1, 0));
    for (auto _ : state) benchmark::DoNotOptimize(codec.Decode(png, ImageLimits{}));
}
BENCHMARK(BM_PromotionPictureRefusedByItsHeader);

}  // namespace
