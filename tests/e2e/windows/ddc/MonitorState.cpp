/*
 * Turns the text file of directives into a State, writes changed brightness values back into it,
 * and appends timestamped lines to the log. Reading and rewriting share Lines and ParseMonitor, so
 * both agree on what counts as a monitor line. Nothing is cached: the file is the only state, and
 * a stored value reaches callers through their next LoadState.
 */
#include "MonitorState.h"

#include <windows.h>

#include <fstream>
#include <sstream>

namespace ddcstandin {

namespace {

constexpr const char* kStatePath = "C:\\lumeno-standin\\monitors.txt";
constexpr const char* kLogPath = "C:\\lumeno-standin\\ddc.log";

// Matches the whole word, case included; on false the answer is left as it was.
bool ParseAnswer(const std::string& word, Answer& answer) {
    const std::pair<const char*, Answer> answers[] = {{"on", Answer::On},
                                                      {"asleep", Answer::Asleep},
                                                      {"noddc", Answer::NoDdc},
                                                      {"garbled", Answer::Garbled},
                                                      {"slow", Answer::Slow}};
    for (const auto& [name, value] : answers) {
        if (word == name) {
            answer = value;
            return true;
        }
    }
    return false;
}

// For "monitor m1 40 100 on Desk left" the key is m1, current 40, maximum 100 and the description
// "Desk left". On false the monitor may be partly filled, so callers pass a new one for each line.
bool ParseMonitor(const std::string& line, Monitor& monitor) {
    std::istringstream in(line);
    std::string keyword;
    std::string answer;
    if (!(in >> keyword >> monitor.key >> monitor.current >> monitor.maximum >> answer) ||
        keyword != "monitor" || !ParseAnswer(answer, monitor.answer)) {
        return false;
    }
    // The description may be missing: it then stays empty and the line still counts.
    std::getline(in >> std::ws, monitor.description);
    return true;
}

std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    std::ifstream in(kStatePath);
    std::string line;
    while (std::getline(in, line)) {
        // A carriage return left at the end would otherwise become part of the description.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// Milliseconds since 1970, the clock the tests on the Linux side read.
unsigned long long NowMs() {
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    const unsigned long long ticks =
        (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    // FILETIME counts 100 ns steps from 1601: 10000 make a millisecond, and the constant is the
    // milliseconds from 1601 to 1970.
    return ticks / 10000 - 11644473600000ULL;
}

}  // namespace

// With duplicate keys the first line wins. The pointer is valid only while this State lives and
// its list is unchanged.
const Monitor* State::Find(const std::string& key) const {
    for (const Monitor& monitor : monitors) {
        if (monitor.key == key) {
            return &monitor;
        }
    }
    return nullptr;
}

// A missing or empty file gives the defaults: no monitors, available, 40 and 50 ms.
State LoadState() {
    State state;
    for (const std::string& line : Lines()) {
        Monitor monitor;
        if (ParseMonitor(line, monitor)) {
            state.monitors.push_back(monitor);
            continue;
        }
        // Parsed again from the start of the line; comments, blank lines and unknown keywords
        // match nothing below and have no effect.
        std::istringstream in(line);
        std::string keyword;
        std::string what;
        std::uint32_t ms = 0;
        in >> keyword;
        if (keyword == "unavailable") {
            state.unavailable = true;
        } else if (keyword == "delay" && in >> what >> ms) {
            (what == "read" ? state.readMs : state.writeMs) = ms;
        }
    }
    return state;
}

bool StoreCurrent(const std::string& key, std::uint32_t current) {
    std::vector<std::string> lines = Lines();
    bool found = false;
    for (std::string& line : lines) {
        Monitor monitor;
        if (ParseMonitor(line, monitor) && monitor.key == key) {
            // Read again to get the answer as its original word, since there is no mapping from
            // Answer back to text.
            std::istringstream in(line);
            std::string keyword;
            std::string ignored;
            std::string answer;
            in >> keyword >> ignored >> ignored >> ignored >> answer;
            std::ostringstream out;
            out << "monitor " << key << ' ' << current << ' ' << monitor.maximum << ' ' << answer
                << ' ' << monitor.description;
            line = out.str();
            found = true;
        }
    }
    if (found) {
        // The whole file is rewritten, with the other directives and comments kept in order;
        // without a match it is not touched.
        std::ofstream out(kStatePath, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines) {
            out << line << '\n';
        }
    }
    return found;
}

void Log(const std::string& line) {
    // Opened and closed for each line, so that the test sees every call as soon as it is made.
    std::ofstream out(kLogPath, std::ios::binary | std::ios::app);
    out << NowMs() << ' ' << line << '\n';
}

}  // namespace ddcstandin
