/*
 * Tests the console from two sides. ConsoleInput is fed through a pipe to check how arriving bytes
 * are cut into lines, and the headless program is given whole sessions on its standard input to
 * check what runs, what is reported and the exit code. Unlike a script, a console session carries
 * on after a failing line and still exits with 0.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "app/Console.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace sl::test {
namespace {

// What the console reads from what arrives on its descriptor, written in pieces and closed.
TEST(ConsoleInput, LinesAreCutFromWhatArrivesInAnyPieces)
{
    // Written in pieces a pipe holds, more than the longest line in all.
    const std::string part(ConsoleInput::kLongestLine / 4, 'x');
    // In the last case five pieces of a quarter of the limit arrive before any line end, so the
    // line is too long. Everything up to the end of "tail" is thrown away, and "dump" is the first
    // line handed out.
    struct Case {
        const char* what;
        std::vector<std::string> pieces;
        std::vector<std::string> lines;
        bool dropped;
    } cases[] = {
        {"whole lines", {"frames 2\ndump\n"}, {"frames 2", "dump"}, false},
        {"a line in two pieces", {"fra", "mes 2\n"}, {"frames 2"}, false},
        {"the last line without its end", {"dump\nquit"}, {"dump", "quit"}, false},
        {"an empty line is a line", {"\n\ndump\n"}, {"", "", "dump"}, false},
        {"an endless line is dropped up to its end", {part, part, part, part, part, "tail\ndump\n"}, {"dump"}, true},
    };
    for (const Case& c : cases) {
        // The test holds both ends: it writes to fds[1], and the input reads from fds[0].
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        ConsoleInput input(fds[0]);
        std::vector<std::string> lines;
        bool dropped = false;
        for (const std::string& piece : c.pieces) {
            // The pipe is emptied after each piece, so the next write finds room and is taken
            // whole.
            ASSERT_EQ(::write(fds[1], piece.data(), piece.size()), static_cast<ssize_t>(piece.size()));
            while (auto line = input.Next(/*wait=*/false)) lines.push_back(*line);
            // The call stands on the left of || so that it is made after every piece, and a drop
            // seen once stays recorded.
            dropped = input.DroppedLongLine() || dropped;
        }
        // Having nothing left to read is not the end; only closing the writing side is.
        EXPECT_FALSE(input.Ended()) << c.what << ": the input is still open";
        ::close(fds[1]);
        while (auto line = input.Next(/*wait=*/true)) lines.push_back(*line);
        // Waiting reads are fine once the writer is closed, as they can end. This is also where a
        // last line without its line end comes out, such as "quit" in the third case.
        EXPECT_TRUE(input.Ended()) << c.what;
        EXPECT_EQ(lines, c.lines) << c.what;
        EXPECT_EQ(dropped, c.dropped) << c.what;
        ::close(fds[0]);
    }
}

// Headless, the console runs each line as a script would; a failing line says so and the rest runs.
TEST(Console, HeadlessLinesRunInTurnAndFailuresDoNotStopTheGame)
{
    struct Case {
        const char* what;
        std::string input;
        // The frame number in each dump, in order. In the first case it is 0, then 3, then 33,
        // because half a second is 30 frames.
        std::vector<long long> dumpedFrames;
        std::string error;  // part of stderr; empty: nothing on stderr
    } cases[] = {
        {"frames run only when asked", "dump\nframes 3\ndump\nwait 0.5\ndump\n", {0, 3, 33}, ""},
        {"a failing line goes on",
         "frames 2\nbogus 1\nclick Nowhere\ndump\n",
         {2},
         "console: unknown command \"bogus\"\nconsole: click: no active"},
        {"quit ends it; nothing after runs", "frames 1\ndump\nquit\nframes 5\ndump\n", {1}, ""},
        {"the end of input ends it, a last line without its end run", "# a remark\n\nframes 4\ndump", {4}, ""},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so no profile carries over to the next.
        TempFolder dir;
        const ProgramRun run = RunStrikeline({"--headless", "--console", "--data-dir", dir.File("data")}, c.input);
        // Holds for the case with failing lines too, where a script would stop with 1.
        EXPECT_EQ(run.exitCode, 0) << c.what << ": " << run.err;
        std::vector<long long> frames;
        for (const auto& dump : Dumps(run.out)) frames.push_back(dump["frame"].get<long long>());
        EXPECT_EQ(frames, c.dumpedFrames) << c.what;
        // With no error expected, stderr must be completely empty; otherwise the expected part may
        // stand anywhere in it.
        if (c.error.empty())
            EXPECT_EQ(run.err, "") << c.what;
        else
            EXPECT_NE(run.err.find(c.error), std::string::npos) << c.what << ": " << run.err;
    }
}

TEST(Console, ItTakesNoScriptFramesOrDemoBesideIt)
{
    TempFolder dir;
    const std::string script = dir.Write("s.txt", "dump\n");
    // Each of these would also decide what runs and for how long, so combining one with --console
    // is refused with exit code 2.
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{"--script", script}, {"--frames", "3"}, {"--demo"}}) {
        std::vector<std::string> args{"--headless", "--console", "--data-dir", dir.File("data")};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(RunStrikeline(args, "dump\n").exitCode, 2) << extra.front();
    }
}

TEST(Console, QuitInAScriptEndsItThereWithSuccess)
{
    TempFolder dir;
    // The unknown command after "quit" would fail the run if it were reached, so success with an
    // empty stderr proves that the script stopped.
    const std::string script = dir.Write("s.txt", "frames 1\nquit\nbogus\n");
    const ProgramRun run = RunScript(dir.File("data"), script);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace sl::test
