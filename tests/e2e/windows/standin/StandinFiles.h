#pragma once

// The stand-in's files in the Wine prefix: the simulated displays and failure switches it reads,
// and the logs of every automation call it answers (calls.log for reads and changes,
// events.log for the event subscription and its events). All are re-read or appended on every
// call so that a test sees and steers the state of a running program.

#include <string>
#include <vector>

namespace standin {

struct Panel {
    std::string level;  // kept as text so that a test can make the display report "abc"
    std::string instanceName;
};

struct Failure {
    std::string member;       // the member whose call fails
    std::string description;  // the exception report's description
};

struct Config {
    std::vector<std::string> lines;  // verbatim, so a level change rewrites only one line
    std::vector<Panel> panels;
    std::vector<Failure> failures;
    bool newEnumAsDispatch = false;  // _NewEnum as VT_DISPATCH rather than WMI's VT_UNKNOWN
    unsigned eventsLateMs = 0;       // how long after a change its event is raised

    const Failure* FailureFor(const std::string& member) const;
};

// config.txt, one directive a line ('#' starts a comment):
//   panel <level> <instance name, to the end of the line>
//   fail <member> <description, to the end of the line>
//   newenum dispatch
//   events late <milliseconds>
Config LoadConfig();

// Rewrites the level of the panel with that instance name; false when there is none.
bool StoreLevel(const std::string& instanceName, const std::string& level);

// Appends one line to calls.log.
void LogCall(const std::string& line);

// Appends one line to events.log.
void LogEvent(const std::string& line);

// The folder of the files, for change notifications.
const char* StandinFolder();

}  // namespace standin
