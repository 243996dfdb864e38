/*
 * Checks the order in which LoadSystemLibrary tries its load flags. It first asks for the search
 * limited to the system folder, and turns to the altered search path only when that flag is
 * refused as an invalid parameter. A scripted loader supplies the outcomes and records each path
 * and flag.
 */
#include "rules/SystemLibrary.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumeno::win32 {
namespace {

constexpr std::uint32_t kERROR_MOD_NOT_FOUND = 126;
// Any non-zero number would do: it is only compared, and 0 stands for a failed load.
constexpr std::uintptr_t kModule = 0x7FF80000;

// Answers each load with the next outcome (a module, else the error) and records the flags.
class FakeLibraryLoader {
  public:
    struct Outcome {
        std::uintptr_t module;
        std::uint32_t error;
    };
    explicit FakeLibraryLoader(std::vector<Outcome> outcomes) : outcomes_(std::move(outcomes)) {}

    std::uintptr_t operator()(const std::string& path, std::uint32_t flags, std::uint32_t& error) {
        paths.push_back(path);
        flags_.push_back(flags);
        // A call beyond the script gets module 0 and error 0. Its flags are already recorded, so a
        // surplus attempt still shows up in the comparison of flags.
        const Outcome outcome = calls_ < outcomes_.size() ? outcomes_[calls_] : Outcome{0, 0};
        ++calls_;
        error = outcome.error;
        return outcome.module;
    }

    std::vector<std::string> paths;
    const std::vector<std::uint32_t>& Flags() const { return flags_; }

  private:
    std::vector<Outcome> outcomes_;
    std::vector<std::uint32_t> flags_;
    std::size_t calls_ = 0;
};

TEST(SystemLibrary, ImportsAreSearchedForInTheSystemFolderOnly) {
    struct Case {
        const char* what;
        std::vector<FakeLibraryLoader::Outcome> outcomes;
        // The flags in the order of the calls; the length also fixes how many attempts are made,
        // as with the single entry for a missing library.
        std::vector<std::uint32_t> flags;
        std::uintptr_t module;
    };
    const std::vector<Case> cases = {
        {"the search in the system folder is known",
         {{kModule, 0}},
         {kLOAD_LIBRARY_SEARCH_SYSTEM32},
         kModule},
        {"Windows 7 without the update refuses it: the library's own folder",
         {{0, kERROR_INVALID_PARAMETER}, {kModule, 0}},
         {kLOAD_LIBRARY_SEARCH_SYSTEM32, kLOAD_WITH_ALTERED_SEARCH_PATH},
         kModule},
        {"no such library: not asked again",
         {{0, kERROR_MOD_NOT_FOUND}},
         {kLOAD_LIBRARY_SEARCH_SYSTEM32},
         0},
        {"neither way loads it",
         {{0, kERROR_INVALID_PARAMETER}, {0, kERROR_MOD_NOT_FOUND}},
         {kLOAD_LIBRARY_SEARCH_SYSTEM32, kLOAD_WITH_ALTERED_SEARCH_PATH},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeLibraryLoader loader(c.outcomes);
        EXPECT_EQ(LoadSystemLibrary(loader, "C:\\Windows\\system32\\dxva2.dll"), c.module);
        EXPECT_EQ(loader.Flags(), c.flags);
        // This loop would pass with no paths at all, but the flags compared above already require
        // at least one call.
        for (const std::string& path : loader.paths) {
            EXPECT_EQ(path, "C:\\Windows\\system32\\dxva2.dll") << "always by its full path";
        }
    }
}

}  // namespace
}  // namespace lumeno::win32
