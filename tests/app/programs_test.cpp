/*
 * Starts the built programs as child processes and compares their exit status and both output
 * streams with tables of cases. Each table goes through one helper, which runs its rows in turn
 * and names the failing command line. The program paths and the version text are macros from the
 * build, and the game's tests are compiled in when its path is defined. In these tables status 0
 * goes with answered requests and status 2 with refused command lines.
 */
#include "run_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The programs as a user runs them: what they print and their exit status.
namespace {

// One command line and what it must lead to. The texts are searched for, not compared whole, so a
// row needs just a telling fragment and survives changes elsewhere in the output.
struct Case {
    std::vector<std::string> args;
    int status;
    const char* out; // text the standard output holds ("" for none expected)
    const char* err; // text the error output holds ("" for none expected)
};

void Check(const std::string& program, const std::vector<Case>& cases, const std::vector<std::string>& env = {})
{
    for (const Case& c : cases) {
        // The arguments joined with spaces, such as " match --games 5abc", tell which row failed,
        // since the loop goes on after a failure.
        std::string shown;
        for (const std::string& a : c.args)
            shown += " " + a;
        const ProgramRun run = RunProgram(program, c.args, env);
        // A program that could not be started or was ended by a signal has status -1, which
        // matches no row. Both outputs are printed here because they usually hold the reason.
        EXPECT_EQ(run.Status, c.status) << shown << "\n" << run.Out << run.Err;
        EXPECT_NE(run.Out.find(c.out), std::string::npos) << shown << ": " << run.Out;
        EXPECT_NE(run.Err.find(c.err), std::string::npos) << shown << ": " << run.Err;
        // A refused command line must leave standard output empty, so that a caller reading it
        // does not take an error for a result.
        if (c.status == 2) {
            EXPECT_EQ(run.Out, "") << shown;
        }
    }
}

TEST(CliProgram, HelpVersionAndBadOptions)
{
    // The row without arguments expects the usage text on the error output with status 2, unlike
    // --help, which prints it as a result. A row holds one text per stream, so the 7x7 match with
    // seed 3 is run twice, once for its totals and once for its score line. Errors in a command's
    // options carry the command's name in the prefix.
    Check(KUVEK_CLI_PATH, {
        {{"--help"}, 0, "usage: kuvek-cli COMMAND [options]", ""},
        {{"--version"}, 0, "kuvek-cli " KUVEK_VERSION "\n", ""},
        {{}, 2, "", "usage: kuvek-cli COMMAND"},
        {{"bogus"}, 2, "", "kuvek-cli: unknown command 'bogus'"},
        {{"match", "--help"}, 0, "  --games N", ""},
        {{"match", "--help"}, 0, "  --players SLOTS", ""},
        {{"bench", "--help"}, 0, "  --budget SECONDS", ""},
        {{"lines", "--help"}, 0, "  --blocks", ""},
        {{"lines", "--version"}, 0, "kuvek-cli " KUVEK_VERSION "\n", ""},
        {{"match", "--games", "99999999999"}, 2, "", "kuvek-cli match: --games: '99999999999' is out of range"},
        {{"match", "--games", "5abc"}, 2, "", "kuvek-cli match: --games: '5abc' is not a whole number"},
        {{"match", "--seed", "text"}, 2, "", "kuvek-cli match: --seed: 'text' is not a whole number"},
        {{"bench", "--budget", "nan"}, 2, "", "kuvek-cli bench: --budget: 'nan' is not a number"},
        {{"lines", "--bogus"}, 2, "", "kuvek-cli lines: unknown option '--bogus'"},
        {{"match", "--size", "7x7", "--players", "c1,c1", "--seed", "3"}, 0, "totals: Red", ""},
        {{"match", "--size", "7x7", "--players", "c1,c1", "--seed", "3"}, 0, "\nscore: c1=", ""},
        {{"match", "--threads", "0"}, 2, "", "kuvek-cli match: --threads: '0' is out of range"},
    });
}

#ifdef KUVEK_GAME_PATH
TEST(GameProgram, HelpVersionAndBadOptions)
{
    // The offscreen platform lets the Qt program start on a machine without a display server.
    Check(KUVEK_GAME_PATH, {
        {{"--help"}, 0, "--autorun", ""},
        {{"--help"}, 0, "--screenshot <FILE>", ""},
        {{"--help"}, 0, "--after <SECONDS>", ""},
        {{"--help"}, 0, "--version", ""},
        {{"--version"}, 0, "kuvek " KUVEK_VERSION "\n", ""},
        {{"--bogus"}, 2, "", "kuvek: Unknown option 'bogus'."},
        {{"--after", "-5"}, 2, "", "kuvek: --after: '-5' is out of range (0 to 86400)"},
        {{"--after", "nan"}, 2, "", "kuvek: --after: 'nan' is not a number"},
        {{"--after", "1e300"}, 2, "", "kuvek: --after: '1e300' is out of range (0 to 86400)"},
        {{"--after"}, 2, "", "kuvek: Missing value after '--after'."},
        {{"stray"}, 2, "", "kuvek: unexpected argument 'stray'"},
    }, {"QT_QPA_PLATFORM=offscreen"});
}

TEST(GameProgram, HelpVersionAndBadOptionsNeedNoDisplay)
{
    // Variables are set to nothing rather than removed, because RunProgram can add entries but not
    // take any away. No row may therefore depend on a display, including those that name a
    // platform themselves. With "--bogus --help" the unknown option wins over the request for
    // help.
    Check(KUVEK_GAME_PATH, {
        {{"--help"}, 0, "--screenshot <FILE>", ""},
        {{"--version"}, 0, "kuvek " KUVEK_VERSION "\n", ""},
        {{"--bogus", "--help"}, 2, "", "kuvek: Unknown option 'bogus'."},
        {{"--bogus"}, 2, "", "kuvek: Unknown option 'bogus'."},
        {{"--after", "nan"}, 2, "", "kuvek: --after: 'nan' is not a number"},
        {{"--tab", "9"}, 2, "", "kuvek: --tab: '9' is out of range"},
        {{"stray"}, 2, "", "kuvek: unexpected argument 'stray'"},
        // Qt's own options go to the GUI application, which takes them before the game reads the rest.
        {{"-platform", "offscreen", "--version"}, 0, "kuvek " KUVEK_VERSION "\n", ""},
        {{"--platform", "offscreen", "--bogus"}, 2, "", "kuvek: Unknown option 'bogus'."},
        {{"-platform", "offscreen", "--help-all"}, 0, "--platform <platformName[:options]>", ""},
    }, {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="});
}
#endif

} // namespace
