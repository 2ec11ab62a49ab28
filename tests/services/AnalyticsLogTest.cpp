/*
 * Checks the event log against real files. An event becomes one JSON line in the file and one
 * entry in a bounded memory; a line that cannot be written waits and goes out, in its order, with
 * a later event. File size is tried in two ways: a process limit that cuts a write short, and the
 * log's own limit, at which the current file becomes the single older one. Errors go to a string
 * stream, so a test can see how often a failure is reported.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "services/AnalyticsLog.h"
#include "tests/support/TempFolder.h"

namespace sl {
namespace {

using nlohmann::json;

// A file that cannot be opened gives no lines, so the tests check the count before they index the
// result.
std::vector<json> Lines(const std::string& path)
{
    std::vector<json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));  // throws if not JSON
    return lines;
}

TEST(AnalyticsLogTest, EachEventIsOneJsonLineWithTypedValues)
{
    test::TempFolder dir;
    std::ostringstream errors;
    AnalyticsLog log(dir.File(AnalyticsLog::kFileName), errors);
    log.CustomEvent("MissionCompleted", {{"Mission", 12}});
    // The name needs escaping, "bad" is not valid UTF-8, which the json library by default refuses
    // to write by throwing, and the last value uses the key that holds the event's name. The name
    // has to win that clash.
    log.CustomEvent("Odd \"name\"\n",
                    {{"f", 0.5}, {"b", true}, {"s", "x\"\\\n"}, {"bad", "\xff\xfe"}, {"event", "not the name"}});

    const std::vector<json> lines = Lines(dir.File(AnalyticsLog::kFileName));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (json{{"event", "MissionCompleted"}, {"Mission", 12}}));
    // The json library treats 12 and 12.0 as equal, so the comparison above would not notice a
    // number written as a float.
    EXPECT_TRUE(lines[0]["Mission"].is_number_integer());
    EXPECT_EQ(lines[1]["event"], "Odd \"name\"\n");
    EXPECT_EQ(lines[1]["f"], 0.5);
    EXPECT_EQ(lines[1]["b"], true);
    EXPECT_EQ(lines[1]["s"], "x\"\\\n");
    EXPECT_TRUE(lines[1]["bad"].is_string());
    EXPECT_EQ(log.Events().size(), 2u);
    EXPECT_TRUE(errors.str().empty());
}

TEST(AnalyticsLogTest, MemoryKeepsOnlyTheMostRecentEventsWhileTheFileKeepsThemAll)
{
    test::TempFolder dir;
    std::ostringstream errors;
    AnalyticsLog log(dir.File(AnalyticsLog::kFileName), errors);
    // Five more than memory holds: events 1 to 5 are dropped and number 6 is the oldest left.
    const int sent = static_cast<int>(AnalyticsLog::kRecentEvents) + 5;
    for (int i = 1; i <= sent; ++i) log.CustomEvent("MissionCompleted", {{"Mission", i}});
    ASSERT_EQ(log.Events().size(), AnalyticsLog::kRecentEvents);
    EXPECT_EQ(log.Events().front()["Mission"], 6);
    EXPECT_EQ(log.Events().back()["Mission"], sent);
    EXPECT_EQ(Lines(dir.File(AnalyticsLog::kFileName)).size(), static_cast<std::size_t>(sent));
}

TEST(AnalyticsLogTest, AnUnwritableFileIsReportedOnceAndItsLinesFollowLater)
{
    test::TempFolder dir;
    // The folder does not exist yet, so the first two events cannot be written.
    const std::string folder = dir.File("not-yet");
    std::ostringstream errors;
    AnalyticsLog log(folder + "/" + AnalyticsLog::kFileName, errors);
    log.CustomEvent("First", {{"Mission", 1}});
    log.CustomEvent("Second", {{"Mission", 2}});
    EXPECT_EQ(log.Events().size(), 2u);
    const std::string report = errors.str();
    EXPECT_NE(report.find(folder), std::string::npos);
    // The first newline is also the last character, so the second failure added no line of its
    // own.
    EXPECT_EQ(report.find('\n'), report.size() - 1) << "one line: " << report;

    // Once the folder is there, the third event takes the two waiting lines with it, and the file
    // reads First, Second, Third.
    std::filesystem::create_directory(folder);
    log.CustomEvent("Third", {{"Mission", 3}});
    const std::vector<json> lines = Lines(folder + "/" + AnalyticsLog::kFileName);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "First");
    EXPECT_EQ(lines[2]["event"], "Third");
    EXPECT_EQ(log.Unwritten(), 0u);
}

TEST(AnalyticsLogTest, ALineCutShortIsTakenBackAndWrittenWholeLater)
{
    test::TempFolder dir;
    const std::string path = dir.File(AnalyticsLog::kFileName);
    std::ostringstream errors;
    AnalyticsLog log(path, errors);
    log.CustomEvent("First", {{"Mission", 1}});
    const auto size = std::filesystem::file_size(path);

    // A file-size limit a few bytes past the end cuts the next line short, as a full disk would.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit tight = old;
    // Only the soft limit is lowered: without privileges a process cannot raise its hard limit
    // again, and the old limit has to come back.
    tight.rlim_cur = size + 8;
    // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write stops after the 8 bytes that fit and the log sees an ordinary failure.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    log.CustomEvent("Second", {{"Mission", 2}});
    // The limit holds for any file this process writes, test output included, so it is lifted
    // before a check can print.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    // The 8 bytes that did fit are gone again, so the next write starts right after the first
    // whole line.
    EXPECT_EQ(std::filesystem::file_size(path), size);
    EXPECT_EQ(log.Unwritten(), 1u);
    log.CustomEvent("Third", {{"Mission", 3}});
    const std::vector<json> lines = Lines(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["event"], "Second");
    EXPECT_EQ(lines[2]["event"], "Third");
}

TEST(AnalyticsLogTest, TheFileIsKeptNearTheLimitWithOneOlderFile)
{
    test::TempFolder dir;
    const std::string path = dir.File(AnalyticsLog::kFileName);
    const std::string older = path + AnalyticsLog::kOlderSuffix;
    std::ostringstream errors;
    AnalyticsLog log(path, errors);
    // Lines of about 1 KiB: three and a half files' worth.
    const std::string filler(1000, 'x');
    // Three and a half files' worth of bytes, divided by the 1024 or so of a line. A limit of 1
    // MiB, for example, would give 3584 events.
    const int events = static_cast<int>(AnalyticsLog::kMaxFileBytes * 7 / 2 / 1024);
    for (int i = 1; i <= events; ++i) log.CustomEvent("MissionCompleted", {{"Mission", i}, {"pad", filler}});

    EXPECT_LE(std::filesystem::file_size(path), AnalyticsLog::kMaxFileBytes);
    EXPECT_LE(std::filesystem::file_size(older), AnalyticsLog::kMaxFileBytes);
    // So many lines make the log change files more than once, which is when a second older file
    // could appear.
    EXPECT_FALSE(std::filesystem::exists(older + AnalyticsLog::kOlderSuffix));
    const std::vector<json> current = Lines(path);
    const std::vector<json> before = Lines(older);
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(before.empty());
    // Nothing lost between the two: the older file ends where this one begins.
    EXPECT_EQ(current.back()["Mission"], events);
    EXPECT_EQ(before.back()["Mission"].get<int>() + 1, current.front()["Mission"].get<int>());
    EXPECT_TRUE(errors.str().empty()) << errors.str();
}

}  // namespace
}  // namespace sl
