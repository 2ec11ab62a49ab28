/*
 * Checks the settings file from two sides: Parse on plain text, with the problems it reports, and
 * the whole object over real folders, where Change writes the file and a later object reads it
 * back. Problems pile up until TakeProblems hands them over, so a test empties them after reading
 * when it wants to count those of writing.
 */
#include "services/AccessibilityFile.h"

#include <gtest/gtest.h>
#include <fstream>
#include <sstream>

#include "tests/support/TempFolder.h"

namespace sl::test {
namespace {

// A file that cannot be opened comes back as an empty string, so the searches made in the result
// then fail.
std::string Slurp(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(AccessibilityFile, ReadsWhatItCanAndSaysWhereTheRestWentWrong)
{
    struct Case {
        const char* text;
        AccessibilitySettings expected;
        std::vector<std::string> problems;
    };
    // Expected settings are the text size, then the captions; {} stands for the defaults, 100 and
    // off. Spaces round the equals sign, a carriage return and a last line without a newline are
    // accepted, while "150x" is refused whole and not read as 150. A bad line leaves its own
    // setting at the default.
    const Case cases[] = {
        {"", {}, {}},
        {"# mine\n\n  textSize = 125 \r\nsoundCaptions=on\n", {125, true}, {}},
        {"textSize = 150\nsoundCaptions = off", {150, false}, {}},
        {"textSize = 120\n", {}, {"a.conf:1: textSize must be 100, 125 or 150; it stays at 100"}},
        {"textSize = 150x\n", {}, {"a.conf:1: textSize must be 100, 125 or 150; it stays at 100"}},
        {"textSize =\nsoundCaptions = yes\n",
         {},
         {"a.conf:1: textSize must be 100, 125 or 150; it stays at 100",
          "a.conf:2: soundCaptions must be on or off; captions stay off"}},
        {"soundCaptions = on\ncolours = mine\n",
         {100, true},
         {"a.conf:2: not a setting of this file; the line is kept as it is"}},
    };
    for (const Case& c : cases) {
        const AccessibilityFile::Parsed parsed = AccessibilityFile::Parse(c.text, "a.conf");
        EXPECT_EQ(parsed.settings, c.expected) << c.text;
        EXPECT_EQ(parsed.problems, c.problems) << c.text;
    }
}

TEST(AccessibilityFile, AChangeIsWrittenAndReadAtTheNextStartKeepingLinesItDoesNotKnow)
{
    TempFolder folder;
    const std::string config = folder.File("config/strikeline");  // neither folder exists yet
    {
        // The inner scope ends this object before the file is edited, so the second one can learn
        // the settings only from the disk.
        AccessibilityFile file(config);
        EXPECT_EQ(file.Current(), AccessibilitySettings{});
        EXPECT_TRUE(file.TakeProblems().empty()) << "no file yet is no problem";
        EXPECT_FALSE(std::filesystem::exists(file.Path())) << "reading writes nothing";
        file.Change({150, true});
        EXPECT_TRUE(file.TakeProblems().empty());
    }
    // Appended behind the object's back; the next Change rewrites the file and has to carry this
    // line along.
    std::ofstream(config + "/accessibility.conf", std::ios::app) << "future = 1\n";
    {
        AccessibilityFile file(config);
        EXPECT_EQ(file.Current(), (AccessibilitySettings{150, true}));
        file.TakeProblems();
        file.Change({125, true});
    }
    const std::string text = Slurp(config + "/accessibility.conf");
    EXPECT_NE(text.find("textSize = 125\n"), std::string::npos) << text;
    EXPECT_NE(text.find("future = 1\n"), std::string::npos) << text;
}

TEST(AccessibilityFile, AFolderItCannotWriteKeepsTheChangeForTheRunAndSaysSoOnce)
{
    TempFolder folder;
    // A file where the folder should be: no folder can be made there, whoever runs the game.
    AccessibilityFile file(folder.Write("config", "") + "/strikeline");
    file.TakeProblems();  // what reading ran into
    // Neither change can reach the disk. The second value must still be the current one, and the
    // two failures together must leave a single problem.
    file.Change({125, false});
    file.Change({150, false});
    EXPECT_EQ(file.Current().textSize, 150);
    EXPECT_EQ(file.TakeProblems().size(), 1u);
}

TEST(AccessibilityFile, AFolderInPlaceOfTheFileIsReportedAndTheDefaultsHold)
{
    TempFolder folder;
    // On Linux a folder can be opened for reading and fails only when it is read, so testing the
    // opening alone would not notice this case.
    std::filesystem::create_directory(folder.File("accessibility.conf"));
    AccessibilityFile file(folder.Path().string());
    EXPECT_EQ(file.Current(), AccessibilitySettings{});
    const auto problems = file.TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("accessibility.conf"), std::string::npos) << problems[0];
}

}  // namespace
}  // namespace sl::test
