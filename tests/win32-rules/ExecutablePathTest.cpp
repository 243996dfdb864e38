/*
 * Checks how the program's own path becomes the ANSI path recorded for Auto Start, and how a
 * module name for reports is taken from it. AnsiExecutablePath returns the path only if it is
 * short enough and converts exactly, and otherwise throws EUnregistrablePath with a message for
 * the user. ReportedModuleName never refuses the paths tried here. Two fakes replace the system:
 * one returns a prepared conversion, the other converts by itself.
 */
#include "rules/ExecutablePath.h"

#include <gtest/gtest.h>

namespace lumeno::win32 {
namespace {

// A program file whose path the code page renders as given.
class FakeModulePath : public ModulePath {
  public:
    FakeModulePath(std::u16string wide, AnsiText ansi)
        : wide_(std::move(wide)), ansi_(std::move(ansi)) {}
    std::u16string WidePath() override { return wide_; }
    AnsiText ToAnsi(const std::u16string& text) override {
        // Ties the prepared answer to its path: converting anything but the result of WidePath
        // fails the test.
        EXPECT_EQ(text, wide_) << "converts the path the system gave";
        return ansi_;
    }

  private:
    std::u16string wide_;
    AnsiText ansi_;
};

// "C:\" and folders of x up to the length, then "\LumenoTray.exe".
std::string PathOfLength(std::size_t length) {
    // The file part has 15 characters and the drive 3, so a length of 259 leaves 241 for the
    // folder. The length must be at least 18, or the unsigned subtraction wraps around.
    const std::string file = "\\LumenoTray.exe";
    return "C:\\" + std::string(length - 3 - file.size(), 'x') + file;
}

// Widens char by char, which is right for ASCII only.
std::u16string Wide(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}

// The second path has 259 characters, the longest that is accepted; one more is refused in the
// next test.
TEST(ExecutablePath, APathTheCodePageExpressesIsRecordedAsItIs) {
    for (const std::string& path : {std::string("C:\\Program Files\\Lumeno Tray\\LumenoTray.exe"),
                                    PathOfLength(kMaxPath - 1)}) {
        FakeModulePath module(Wide(path), {path, true});
        EXPECT_EQ(AnsiExecutablePath(module), path);
    }
}

TEST(ExecutablePath, APathTheAnsiFunctionsCannotExpressIsRefusedWithWhy) {
    struct Case {
        const char* name;
        std::u16string wide;
        ModulePath::AnsiText ansi;
        const char* message;
    };
    const std::string longest = PathOfLength(kMaxPath);
    // 130 characters of a double-byte code page: 260 bytes in ANSI.
    const std::u16string kanji = u"C:\\" + std::u16string(122, u'\u65E5') + u"\\a.exe";
    // The length is judged on the ANSI text: the third path is short in wide characters, yet the
    // message reports the 260 bytes of its conversion. In the last case the length is fine and the
    // inexact conversion alone causes the refusal.
    const Case cases[] = {
        {"260 characters",
         Wide(longest),
         {longest, true},
         "Auto Start cannot record the path of this program: it has 260 characters, and Windows "
         "starts a program from a path of at most 259. Move the program to a shorter path."},
        {"1,000 characters",
         Wide(PathOfLength(1000)),
         {PathOfLength(1000), true},
         "Auto Start cannot record the path of this program: it has 1000 characters, and Windows "
         "starts a program from a path of at most 259. Move the program to a shorter path."},
        {"short, but 260 bytes in ANSI",
         kanji,
         {std::string(260, 'k'), true},
         "Auto Start cannot record the path of this program: it has 260 characters, and Windows "
         "starts a program from a path of at most 259. Move the program to a shorter path."},
        {"a character outside the code page",
         u"C:\\Lumeno-\u03A9\\LumenoTray.exe",
         {"C:\\Lumeno-?\\LumenoTray.exe", false},
         "Auto Start cannot record the path of this program: it holds characters outside the "
         "system's code page (shown as ?): C:\\Lumeno-?\\LumenoTray.exe. Move the program to a "
         "folder whose name has none of them."},
    };
    for (const Case& c : cases) {
        FakeModulePath module(c.wide, c.ansi);
        try {
            AnsiExecutablePath(module);
            ADD_FAILURE() << c.name << ": recorded";
        } catch (const EUnregistrablePath& e) {
            EXPECT_STREQ(e.what(), c.message) << c.name;
            // Kind is checked beside the message because the type's name is a separate string that
            // could go wrong on its own.
            EXPECT_STREQ(e.Kind(), "EUnregistrablePath") << c.name;
        }
    }
}

// A code page of ASCII alone: every other character becomes '?', as WideCharToMultiByte's
// default character does.
class AsciiCodePage : public ModulePath {
  public:
    explicit AsciiCodePage(std::u16string wide) : wide_(std::move(wide)) {}
    std::u16string WidePath() override { return wide_; }
    AnsiText ToAnsi(const std::u16string& text) override {
        AnsiText ansi;
        for (const char16_t c : text) {
            // One character outside ASCII makes the whole result inexact, and later ones cannot
            // undo it. The loop runs over UTF-16 units, so a character stored as a surrogate pair
            // would give two question marks.
            ansi.exact = ansi.exact && c < 0x80;
            ansi.text += c < 0x80 ? static_cast<char>(c) : '?';
        }
        return ansi;
    }

  private:
    std::u16string wide_;
};

TEST(ExecutablePath, TheReportsModuleNameComesAlsoFromAPathAutoStartRefuses) {
    const struct {
        std::u16string wide;
        const char* name;
    } cases[] = {
        {u"C:\\Users\\Zo\u00EB\\LumenoTray.exe", "LumenoTray.exe"},
        {u"C:\\" + std::u16string(300, u'x') + u"\\LumenoTray.exe", "LumenoTray.exe"},
        {u"C:\\Tools\\Lumeno-\u03A9.exe", "Lumeno-?.exe"},
        {u"D:/portable/LumenoTray.exe", "LumenoTray.exe"},
        {u"LumenoTray.exe", "LumenoTray.exe"},
    };
    for (const auto& c : cases) {
        AsciiCodePage module(c.wide);
        EXPECT_EQ(ReportedModuleName(module), c.name);
    }
    // The path that has just given a name is refused here, which shows that the two functions
    // really differ.
    AsciiCodePage refused(cases[0].wide);
    EXPECT_THROW(AnsiExecutablePath(refused), EUnregistrablePath);
}

}  // namespace
}  // namespace lumeno::win32
