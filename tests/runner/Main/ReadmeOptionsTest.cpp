// The command-line options README.md lists, each tried as written there: the
// parser must know it (it changes what parsing keeps, while its misspellings
// change nothing), and kt4v must play a game to its end with it.
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "IO/LoadSave_Options.h"
#include "ProgramFixture.h"
#include "Runner/Runner_CommandLine.h"
#include "Runner/Runner_Console.h"
#include "support/BuildPaths.h"
#include "support/ProcessState.h"

namespace {

namespace fs = std::filesystem;

// One line of the option list: "- `-profiledump FILE SECONDS`: ...".
struct ReadmeOption {
    std::string usage;  // what stands between the backticks
    std::string name;   // the usage's letters and digits, for the test's name
};

void PrintTo(const ReadmeOption& option, std::ostream* out) { *out << option.usage; }

constexpr char OPTION_SECTION[] = "## Command-line options";
// The words that stand for an argument in a usage.
const std::regex PLACEHOLDER(R"(\b(PATH|FILE|FOLDER|MS|SECONDS|TEXT)\b)");
const std::regex CAPITALS(R"(\b[A-Z]{2,}\b)");

std::vector<ReadmeOption> ReadmeOptions() {
    std::vector<ReadmeOption> options;
    std::istringstream readme(ProgramFixture::ReadFile(kReadme));
    bool inSection = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("## ", 0) == 0) inSection = line == OPTION_SECTION;
        if (!inSection || line.rfind("- `", 0) != 0) continue;
        size_t end = line.find('`', 3);
        if (end == std::string::npos) continue;
        ReadmeOption option{line.substr(3, end - 3), ""};
        for (char c : option.usage.substr(0, option.usage.find(' ')))
            if (std::isalnum(static_cast<unsigned char>(c))) option.name += c;
        options.push_back(option);
    }
    return options;
}

// The usage's words with each placeholder replaced by its value.
std::vector<std::string> Words(const std::string& usage, const std::map<std::string, std::string>& values) {
    std::vector<std::string> words;
    std::istringstream in(usage);
    for (std::string word; in >> word;) {
        std::string filled;
        auto rest = word.cbegin();
        for (std::sregex_iterator m(word.begin(), word.end(), PLACEHOLDER), end; m != end; ++m) {
            filled.append(rest, (*m)[0].first);
            filled += values.at((*m)[1].str());
            rest = (*m)[0].second;
        }
        filled.append(rest, word.cend());
        words.push_back(filled);
    }
    return words;
}

std::string Text(const char* text) { return text ? std::string("\"") + text + "\"" : "none"; }

// Everything parsing sets but the token list.
std::string ParsedState() {
    const CommandLineOptions& o = g_CommandLine;
    const WindowsOptions& w = g_WindowsOptions;
    std::ostringstream s;
    s << o.debug << ' ' << o.debugOverlayFlags << ' ' << o.physicsAssertHandler << ' ' << o.trace << ' '
      << o.errorBoxes << ' ' << o.oldExec << ' ' << o.audio << ' ' << o.inAWindow << ' ' << o.recordInput << ' '
      << o.playbackInput << ' ' << o.steam << ' ' << o.softwareVertexProcessing << ' ' << o.manualClears << ' '
      << o.batchWorkaround << ' ' << o.networkDebug << ' ' << o.vanillaGraphics << ' ' << o.noVertexBuffer << ' '
      << o.singleVertexBuffer << ' ' << o.compressTextures << ' ' << o.noDirectInput << ' ' << o.profileDumpFrames
      << ' ' << Text(o.gameFile) << ' ' << Text(o.exitGame) << ' ' << Text(o.directory) << ' ' << Text(o.inputFile)
      << ' ' << Text(o.outputFile) << ' ' << Text(o.debugOutputFile) << ' ' << Text(o.profileDumpFile) << ' '
      << Text(o.launchArgs) << " headless " << g_Headless << " ext " << g_ExternalCallsDisabled << " windows "
      << w.createTexturesOnDemand << ' ' << w.vertexBufferMethod << ' ' << w.alternateSyncMethod << ' '
      << w.sleepMargin << ' ' << w.vertexBufferFromCommandLine << ' ' << w.syncFromCommandLine << ' '
      << w.sleepMarginFromCommandLine;
    return s.str();
}

// The state a fresh program keeps after parsing the words after its name.
std::string StateAfter(const std::vector<std::string>& words) {
    StartCommandLineAfresh();
    std::string line = "kt4v";
    for (const std::string& word : words) line += " " + word;
    ParseCommandLine(line.c_str());
    return ParsedState();
}

TEST(ReadmeOptionListTest, NamesEachOptionOnceWithKnownPlaceholders) {
    const std::vector<ReadmeOption> options = ReadmeOptions();
    ASSERT_FALSE(options.empty()) << "no option list under \"" << OPTION_SECTION << "\" in " << kReadme;
    std::map<std::string, int> seen;
    for (const ReadmeOption& option : options) {
        EXPECT_EQ(++seen[option.name], 1) << option.usage << " is listed twice";
        // A word in capitals that is no known placeholder would be passed on
        // as it is written and prove nothing.
        const std::string rest = std::regex_replace(option.usage, PLACEHOLDER, "");
        EXPECT_FALSE(std::regex_search(rest, CAPITALS)) << option.usage;
    }
}

class ReadmeOptionTest : public ProgramFixture, public testing::WithParamInterface<ReadmeOption> {};

TEST_P(ReadmeOptionTest, TheParserKnowsItAndNotItsMisspellings) {
    SavedCommandLine saved;
    const std::vector<std::string> words =
        Words(GetParam().usage, {{"PATH", "game.win"}, {"FILE", "file.txt"}, {"FOLDER", "folder"}, {"MS", "5"},
                                 {"SECONDS", "1"}, {"TEXT", "abc"}});
    const std::string untouched = StateAfter({});
    EXPECT_NE(StateAfter(words), untouched) << GetParam().usage << " changes nothing the parser keeps";

    const std::string option = words[0];
    if (option[0] != '-') return;  // a launch token is matched by its start
    std::vector<std::string> misspelt = words;
    for (char& c : misspelt[0]) c = char(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(StateAfter(misspelt), untouched) << misspelt[0];
    misspelt[0] = option + "x";
    EXPECT_EQ(StateAfter(misspelt), untouched) << misspelt[0];
    misspelt[0] = "-" + option;
    EXPECT_EQ(StateAfter(misspelt), untouched) << misspelt[0];
}

// The option comes after "-game", where "-debug" is documented to count for
// nothing, so no run waits for a debugger.
TEST_P(ReadmeOptionTest, TheProgramPlaysAGameToItsEndWithIt) {
    const fs::path game = WriteGame("t.win");
    std::vector<std::string> args = {"-game", game.string()};
    for (const std::string& word :
         Words(GetParam().usage, {{"PATH", game.string()}, {"FILE", (m_dir / "file.txt").string()},
                                  {"FOLDER", m_dir.string()}, {"MS", "2"}, {"SECONDS", "0"}, {"TEXT", "abc"}}))
        args.push_back(word);
    Result r = Run(args);
    EXPECT_EQ(r.code, 0) << GetParam().usage << "\n" << r.err;
}

INSTANTIATE_TEST_SUITE_P(Readme, ReadmeOptionTest, testing::ValuesIn(ReadmeOptions()),
                         [](const testing::TestParamInfo<ReadmeOption>& info) { return info.param.name; });

}  // namespace
