/*
 * Checks how FileResources turns files under an assets folder into pictures, sounds and text.
 * Helpers build small PNG, WAV and Ogg files byte by byte or through PngCodec, and the tests load
 * them by path, the pictures and sounds without their extension. A picture gets its size when it
 * is loaded and its pixels when Pixels() is first called, so several tests change or damage the
 * file between those two steps. Failures are read from the shared warnings stream, where a bad
 * path must be named exactly once however often it is asked for.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>

#include "services/FileResources.h"
#include "services/PngCodec.h"
#include "tests/support/TempFolder.h"

namespace sl {
namespace {

// Writes the low byte first: 300 in two bytes becomes 0x2C, 0x01. The count may not pass 8, as a
// shift by 64 bits or more is undefined.
void PutLittle(std::string& bytes, std::uint64_t value, int count)
{
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<char>(value >> (8 * i) & 0xff));
}

// A mono 16-bit WAV of `frames` silent samples at `rate`.
std::string Wave(std::uint32_t rate, std::uint32_t frames)
{
    std::string w = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus 2 for each
    // frame. For 11025 frames that is 22086, in a file of 22094 bytes.
    PutLittle(w, 36 + frames * 2, 4);
    w += "WAVEfmt ";
    PutLittle(w, 16, 4);
    // Format 1 is plain PCM; the next field is the single channel.
    PutLittle(w, 1, 2);
    PutLittle(w, 1, 2);
    PutLittle(w, rate, 4);
    // Bytes per second, at 2 bytes a frame. A length follows from it: 22050 data bytes at 44100 a
    // second last 0.5 seconds.
    PutLittle(w, rate * 2, 4);
    PutLittle(w, 2, 2);
    PutLittle(w, 16, 2);
    w += "data";
    PutLittle(w, frames * 2, 4);
    w.append(frames * 2, '\0');
    return w;
}

// An Ogg page with one packet; only the fields a length reader looks at are real.
std::string OggPage(std::uint64_t granule, const std::string& packet)
{
    std::string page = "OggS";
    page.push_back('\0');
    page.push_back('\0');
    // In Vorbis the granule is the count of samples finished by the end of this page, so the last
    // page's value gives the stream's length.
    PutLittle(page, granule, 8);
    PutLittle(page, 1, 4);
    PutLittle(page, 0, 4);
    PutLittle(page, 0, 4);
    page.push_back(1);
    // One size byte describes the whole packet, so it must stay under 255 bytes: 255 would mean
    // that the packet goes on in another segment. The packets built here have 30 and 40.
    page.push_back(static_cast<char>(packet.size()));
    return page + packet;
}

// The middle page carries half the sample count, so a reader that stops there gets half the
// length. With 66150 samples at 22050 the last page gives 3 seconds, the middle one 1.5.
std::string OggVorbis(std::uint32_t rate, std::uint64_t samples)
{
    std::string id("\x01vorbis", 7);
    PutLittle(id, 0, 4);
    id.push_back(1);
    PutLittle(id, rate, 4);
    id.append(14, '\0');
    return OggPage(0, id) + OggPage(samples / 2, std::string(40, 'x')) + OggPage(samples, std::string(40, 'y'));
}

// resources is built from the three members above it, so it stays last: they are constructed
// before it and destroyed after it.
struct FileResourcesTest : ::testing::Test {
    test::TempFolder assets;
    PngCodec codec;
    std::ostringstream warnings;
    FileResources resources{assets.Path().string(), codec, warnings};

    void WriteFile(const std::string& path, const std::string& bytes)
    {
        // The path here carries the file's extension, unlike the one later given to LoadPicture or
        // LoadSound.
        std::filesystem::create_directories((assets.Path() / path).parent_path());
        assets.Write(path, bytes);
    }
    void WritePicture(const std::string& path, const Texture& texture)
    {
        const auto png = codec.EncodePng(texture);
        WriteFile(path, std::string(png.begin(), png.end()));
    }
    // The quotes keep a path from being counted inside a longer one, as "UI/Gold" would be in
    // "UI/GoldBar".
    int WarningsNaming(const std::string& path) const
    {
        int count = 0;
        const std::string text = warnings.str(), quoted = "\"" + path + "\"";
        for (auto at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at + 1)) ++count;
        return count;
    }
};

TEST_F(FileResourcesTest, APictureCarriesTheFilesPixelsAndLoadsOnce)
{
    // The second pixel is half transparent, so a lost or premultiplied alpha would show.
    Texture red{2, 1, {255, 0, 0, 255, 255, 0, 0, 128}};
    WritePicture("UI/Others/Gold.png", red);
    const PicturePtr picture = resources.LoadPicture("UI/Others/Gold");
    ASSERT_TRUE(picture->Pixels());
    EXPECT_EQ(picture->name, "Gold");
    EXPECT_EQ(picture->Pixels()->width, 2);
    EXPECT_EQ(picture->Pixels()->rgba, red.rgba);
    EXPECT_EQ(resources.LoadPicture("UI/Others/Gold"), picture);
    EXPECT_TRUE(warnings.str().empty()) << warnings.str();
}

TEST_F(FileResourcesTest, TheSameFileUnderTwoNamesSharesItsPixelsAndKeepsItsNames)
{
    const Texture tile{1, 1, {0, 128, 0, 255}};
    WritePicture("UI/Buttons/Level1.png", tile);
    WritePicture("UI/Buttons/Level2.png", tile);
    WritePicture("UI/Buttons/Level3.png", Texture{1, 1, {0, 0, 128, 255}});
    const PicturePtr one = resources.LoadPicture("UI/Buttons/Level1");
    const PicturePtr two = resources.LoadPicture("UI/Buttons/Level2");
    // This compares pointers: both pictures must hold the same Texture, not just equal pixels.
    // Level3, with another colour, shows that sharing depends on the content.
    EXPECT_EQ(one->Pixels(), two->Pixels());
    EXPECT_EQ(two->name, "Level2");
    EXPECT_NE(resources.LoadPicture("UI/Buttons/Level3")->Pixels(), one->Pixels());
}

TEST_F(FileResourcesTest, APictureIsPlacedAtItsSizeBeforeItIsDecodedAndDecodedOnceWhenDrawn)
{
    // A good header over damaged pixel data: only the decode can tell.
    const auto png = codec.EncodePng(Texture{40, 30, std::vector<unsigned char>(40 * 30 * 4, 90)});
    std::string bytes(png.begin(), png.end());
    // The cut takes PNG's 12-byte closing chunk and 8 bytes of the chunk before it. The header at
    // the front, with the width and height, stays whole.
    bytes.resize(bytes.size() - 20);
    WriteFile("UI/Late.png", bytes);

    const PicturePtr picture = resources.LoadPicture("UI/Late");
    EXPECT_EQ(picture->Width(), 40);
    EXPECT_EQ(picture->Height(), 30);
    EXPECT_TRUE(warnings.str().empty()) << "nothing is decoded before it is drawn";

    EXPECT_EQ(picture->Pixels(), FileResources::PlaceholderPixels());
    // A second request after the failed decode must not add a second warning.
    picture->Pixels();
    EXPECT_EQ(WarningsNaming("UI/Late"), 1) << warnings.str();
}

// The drawing keeps its own copy of an uploaded picture: the decoded pixels are let go, and
// whoever asks for them later gets them decoded again, the same; a damaged file is still said once.
TEST_F(FileResourcesTest, PixelsLetGoAfterAnUploadAreFreedAndDecodedAgainTheSame)
{
    const Texture gold{2, 2, {250, 200, 10, 255, 240, 190, 0, 255, 1, 2, 3, 4, 5, 6, 7, 8}};
    WritePicture("UI/Gold.png", gold);
    const PicturePtr picture = resources.LoadPicture("UI/Gold");
    // A weak pointer watches the pixels without keeping them alive. The pointer returned by
    // Pixels() is gone after this statement, so the next check proves that something else holds
    // them.
    std::weak_ptr<const Texture> first = picture->Pixels();
    ASSERT_FALSE(first.expired());
    picture->source->DropPixels();
    EXPECT_TRUE(first.expired()) << "the resources still hold the decoded pixels";
    ASSERT_TRUE(picture->Pixels());
    EXPECT_EQ(picture->Pixels()->rgba, gold.rgba);

    const auto png = codec.EncodePng(Texture{8, 8, std::vector<unsigned char>(8 * 8 * 4, 90)});
    WriteFile("UI/Cut.png", std::string(png.begin(), png.end() - 20));
    const PicturePtr cut = resources.LoadPicture("UI/Cut");
    EXPECT_EQ(cut->Pixels(), FileResources::PlaceholderPixels());
    // Dropping the pixels forces another attempt at the same cut file, which must fail again
    // without a new warning.
    cut->source->DropPixels();
    EXPECT_EQ(cut->Pixels(), FileResources::PlaceholderPixels());
    EXPECT_EQ(WarningsNaming("UI/Cut"), 1) << warnings.str();
}

// A decode reads the file again: one replaced since the picture was placed (at another size,
// say) is not drawn in the old one's place, and one gone is missed; each is said once.
TEST_F(FileResourcesTest, AFileReplacedOrGoneBeforeItsDecodeIsThePlaceholderSaidOnce)
{
    WritePicture("UI/Swapped.png", Texture{2, 2, std::vector<unsigned char>(2 * 2 * 4, 200)});
    WritePicture("UI/Gone.png", Texture{3, 1, std::vector<unsigned char>(3 * 1 * 4, 100)});
    const PicturePtr swapped = resources.LoadPicture("UI/Swapped");
    const PicturePtr gone = resources.LoadPicture("UI/Gone");
    // The replacement is a valid picture, so decoding alone would succeed; it is the change from
    // 2x2 to 5x4 that must be noticed. Both loads have to come before this point, while the old
    // files are there.
    WritePicture("UI/Swapped.png", Texture{5, 4, std::vector<unsigned char>(5 * 4 * 4, 50)});
    std::filesystem::remove(assets.Path() / "UI/Gone.png");

    for (const PicturePtr& picture : {swapped, gone}) {
        EXPECT_EQ(picture->Pixels(), FileResources::PlaceholderPixels()) << picture->path;
        picture->source->DropPixels();
        EXPECT_EQ(picture->Pixels(), FileResources::PlaceholderPixels()) << picture->path;
        EXPECT_EQ(WarningsNaming(picture->path), 1) << warnings.str();
    }
}

TEST_F(FileResourcesTest, AnUnusablePictureIsAPlaceholderNamedOnceOnTheWarnings)
{
    WriteFile("UI/Broken.png", "not a picture at all");
    // One pixel too wide but otherwise a proper PNG, so only the size limit can turn it away.
    WritePicture("UI/Huge.png", Texture{FileResources::kPictureLimits.maxWidth + 1, 1,
                                        std::vector<unsigned char>((FileResources::kPictureLimits.maxWidth + 1) * 4)});
    for (const std::string path : {"UI/Missing", "UI/Broken", "UI/Huge", "../outside"}) {
        const PicturePtr picture = resources.LoadPicture(path);
        // Loading again must give no further warning, which the count below confirms.
        resources.LoadPicture(path);
        EXPECT_EQ(picture->Pixels(), FileResources::PlaceholderPixels()) << path;
        EXPECT_EQ(picture->path, path) << "the game still sees the path it asked for";
        EXPECT_EQ(WarningsNaming(path), 1) << warnings.str();
    }
    const Texture& placeholder = *FileResources::PlaceholderPixels();
    EXPECT_EQ(std::vector<unsigned char>(placeholder.rgba.begin(), placeholder.rgba.begin() + 4),
              (std::vector<unsigned char>{255, 0, 255, 255}))
        << "loud magenta, not something that passes for art";
}

TEST_F(FileResourcesTest, ASoundKeepsItsFileAndItsTrueLength)
{
    struct Case {
        const char* path;
        const char* file;
        std::string bytes;
        float seconds;
    };
    const Case cases[] = {
        {"Sounds/Wave", "Sounds/Wave.wav", Wave(22050, 11025), 0.5f},
        {"Sounds/Ogg", "Sounds/Ogg.ogg", OggVorbis(22050, 66150), 3.0f},
    };
    for (const Case& c : cases) {
        WriteFile(c.file, c.bytes);
        const SoundClipPtr clip = resources.LoadSound(c.path);
        ASSERT_TRUE(clip->data) << c.path;
        // The clip keeps the whole file, headers included, not just the samples.
        EXPECT_EQ(clip->data->size(), c.bytes.size());
        EXPECT_NEAR(clip->length, c.seconds, 1e-4) << c.path;
        EXPECT_EQ(resources.LoadSound(c.path), clip);
    }
    EXPECT_TRUE(warnings.str().empty()) << warnings.str();
}

TEST_F(FileResourcesTest, AnUnusableSoundIsSilentAndNamedOnce)
{
    // The opening marks are those of a WAV, but no format or data chunk follows, so recognising
    // the type is not enough to get a length.
    WriteFile("Sounds/Noise.wav", "RIFF....WAVEjunk");
    for (const std::string path : {"Sounds/Missing", "Sounds/Noise"}) {
        const SoundClipPtr clip = resources.LoadSound(path);
        resources.LoadSound(path);
        EXPECT_FALSE(clip->data) << path;
        EXPECT_GT(clip->length, 0.0f) << "a source playing it still stops by itself";
        EXPECT_EQ(WarningsNaming(path), 1) << warnings.str();
    }
}

TEST_F(FileResourcesTest, SceneDataIsTheFileItself)
{
    WriteFile("level/layout.json", "{\"ground\": 1}");
    EXPECT_EQ(resources.LoadText("level/layout.json"), "{\"ground\": 1}");
    EXPECT_FALSE(resources.LoadText("level/none.json"));
    // A repeated miss is not reported again, the same rule as for pictures and sounds.
    resources.LoadText("level/none.json");
    EXPECT_EQ(WarningsNaming("level/none.json"), 1);
}

}  // namespace
}  // namespace sl
