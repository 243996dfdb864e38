/*
 * Reads config.txt into a Config, rewrites a panel's level in it and appends lines to the two
 * logs. Nothing is cached: LoadConfig parses the whole file on each call, and StoreLevel loads it
 * afresh, edits the kept lines and writes them all back. Both recognise panels through ParsePanel,
 * so a line that loads as a panel is also one StoreLevel can change.
 */
#include "StandinFiles.h"

#include <windows.h>

#include <cstdlib>
#include <fstream>

namespace standin {

namespace {

constexpr const char* kConfigPath = "C:\\lumeno-standin\\config.txt";
constexpr const char* kFolder = "C:\\lumeno-standin";
constexpr const char* kLogPath = "C:\\lumeno-standin\\calls.log";
constexpr const char* kEventsPath = "C:\\lumeno-standin\\events.log";

void Append(const char* path, const std::string& line) {
    // Binary, so the lines end as the tests on the Linux side expect. Opened per line and
    // closed at once, so the test reads every call as soon as it is made.
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << line << '\n';
}

// Splits "word rest of line" at the first run of blanks.
void SplitFirst(const std::string& text, std::string& first, std::string& rest) {
    // The text must be a different string from both outputs, because first is assigned while text
    // is still being read. "50 DISPLAY A" gives "50" and "DISPLAY A"; without a blank, end is
    // npos, so first takes everything and rest stays empty.
    const auto end = text.find_first_of(" \t");
    first = text.substr(0, end);
    rest.clear();
    if (end != std::string::npos) {
        const auto start = text.find_first_not_of(" \t", end);
        if (start != std::string::npos) {
            rest = text.substr(start);
        }
    }
}

// The panel a config line describes, if it is a panel line.
bool ParsePanel(const std::string& line, Panel& panel) {
    std::string keyword;
    std::string rest;
    SplitFirst(line, keyword, rest);
    if (keyword != "panel") {
        return false;
    }
    SplitFirst(rest, panel.level, panel.instanceName);
    return true;
}

}  // namespace

// The name matches in any case and the first matching line wins. The pointer leads into this
// Config's own vector, so it must not outlive the Config.
const Failure* Config::FailureFor(const std::string& member) const {
    for (const Failure& failure : failures) {
        if (_stricmp(failure.member.c_str(), member.c_str()) == 0) {
            return &failure;
        }
    }
    return nullptr;
}

Config LoadConfig() {
    Config config;
    std::ifstream in(kConfigPath);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Kept before any parsing, so comments, blank lines and unknown directives survive when
        // StoreLevel writes the file back.
        config.lines.push_back(line);
        Panel panel;
        if (ParsePanel(line, panel)) {
            config.panels.push_back(panel);
            continue;
        }
        std::string keyword;
        std::string rest;
        SplitFirst(line, keyword, rest);
        if (keyword == "newenum") {
            config.newEnumAsDispatch = rest == "dispatch";
        } else if (keyword == "events" && rest.rfind("late ", 0) == 0) {
            // Skips the five characters of "late ", so "late 250" gives 250; text that is not a
            // number gives 0.
            config.eventsLateMs =
                static_cast<unsigned>(std::strtoul(rest.c_str() + 5, nullptr, 10));
        } else if (keyword == "fail") {
            Failure failure;
            SplitFirst(rest, failure.member, failure.description);
            config.failures.push_back(failure);
        }
    }
    return config;
}

bool StoreLevel(const std::string& instanceName, const std::string& level) {
    Config config = LoadConfig();
    bool found = false;
    for (std::string& line : config.lines) {
        Panel panel;
        if (ParsePanel(line, panel) && panel.instanceName == instanceName) {
            line = "panel " + level + " " + panel.instanceName;
            found = true;
        }
    }
    // Without a match the file is not opened for writing, since trunc would empty it at once.
    if (found) {
        std::ofstream out(kConfigPath, std::ios::binary | std::ios::trunc);
        for (const std::string& line : config.lines) {
            out << line << '\n';
        }
    }
    return found;
}

void LogCall(const std::string& line) {
    Append(kLogPath, line);
}

void LogEvent(const std::string& line) {
    Append(kEventsPath, line);
}

const char* StandinFolder() {
    return kFolder;
}

}  // namespace standin
