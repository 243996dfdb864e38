// Drives the program's DDC/CI backend (DdcutilMonitors over the real libddcutil) one command
// at a time, so that a test can change the fake monitors between calls. Commands on stdin, one
// a line; answers on stdout, ending with a line "done":
//
//   find                  "monitor CONNECTOR MODEL CURRENT/MAXIMUM ID" each, "silent 0|1"
//   read CONNECTOR        "CURRENT/MAXIMUM", "error: WHY", or "gone: WHY" once it has left
//   write CONNECTOR RAW   "ok", "error: WHY" or "gone: WHY"
//   library               "loaded" or "not loaded": whether libddcutil is in the process
//
// A monitor is named by the connector the last search found it on. What the backend says to
// the user comes out as "said: LINE" where it says it.

#include <algorithm>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "backend/DdcutilMonitors.h"

int main() {
    lumeno::linux_backend::DdcutilMonitors monitors(
        [](const std::string& line) { std::cout << "said: " << line << "\n"; });
    std::map<std::string, std::string> idOfConnector;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command, connector;
        words >> command >> connector;
        try {
            if (command == "find") {
                lumeno::MonitorSearch search = monitors.FindMonitors();
                std::sort(search.monitors.begin(), search.monitors.end(),
                          [](const auto& a, const auto& b) { return a.connector < b.connector; });
                idOfConnector.clear();
                for (const lumeno::FoundMonitor& found : search.monitors) {
                    idOfConnector[found.connector] = found.id;
                    std::cout << "monitor " << found.connector << " " << found.model << " "
                              << found.brightness.current << "/" << found.brightness.maximum << " "
                              << found.id << "\n";
                }
                std::cout << "silent " << (search.silentMonitorSeen ? 1 : 0) << "\n";
            } else if (command == "read") {
                const lumeno::RawBrightness brightness = monitors.Read(idOfConnector[connector]);
                std::cout << brightness.current << "/" << brightness.maximum << "\n";
            } else if (command == "write") {
                std::int32_t raw = 0;
                words >> raw;
                monitors.Write(idOfConnector[connector], raw);
                std::cout << "ok\n";
            } else if (command == "library") {
                std::ifstream maps("/proc/self/maps");
                const std::string text((std::istreambuf_iterator<char>(maps)),
                                       std::istreambuf_iterator<char>());
                std::cout << (text.find("libddcutil.so") != std::string::npos ? "loaded"
                                                                              : "not loaded")
                          << "\n";
            } else {
                std::cout << "error: unknown command " << command << "\n";
            }
        } catch (const lumeno::EMonitorGone& error) {
            std::cout << "gone: " << error.what() << "\n";
        } catch (const std::exception& error) {
            std::cout << "error: " << error.what() << "\n";
        }
        std::cout << "done" << std::endl;
    }
    return 0;
}
