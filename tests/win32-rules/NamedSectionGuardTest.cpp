/*
 * Tests how NamedSectionGuard tells a first program instance from a second through a named memory
 * section, using sections that exist only in the test. FakeSections creates a Section, which maps
 * to a View, and both report back to it, so a test sees the names asked for, the bytes written and
 * the sections still open. The flags are read at each call and can be changed between two
 * attempts. The FakeSections object must outlive the guard, whose section counts itself down on
 * destruction.
 */
#include "rules/NamedSectionGuard.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/ErrorReport.h"
#include "app/Title.h"

namespace lumeno::win32 {
namespace {

// Named sections with failures to inject; counts the sections open.
class FakeSections : public NamedSections {
  public:
    bool exists = false;
    bool failCreate = false;
    bool failMap = false;
    int openSections = 0;
    std::vector<std::string> created;
    std::vector<std::array<std::uint8_t, kInstanceBlockSize>> written;

    std::unique_ptr<NamedSection> Create(const std::string& name, std::uint32_t size,
                                         bool& alreadyExisted) override {
        created.push_back(name + " " + std::to_string(size));
        // The request is already recorded here, and alreadyExisted keeps whatever the caller had
        // put in it.
        if (failCreate) {
            return nullptr;
        }
        alreadyExisted = exists;
        return std::make_unique<Section>(*this);
    }

  private:
    class View : public SectionView {
      public:
        explicit View(FakeSections& owner) : owner_(owner) {}
        void Write(const std::array<std::uint8_t, kInstanceBlockSize>& bytes) override {
            owner_.written.push_back(bytes);
        }

      private:
        FakeSections& owner_;
    };
    class Section : public NamedSection {
      public:
        explicit Section(FakeSections& owner) : owner_(owner) { ++owner_.openSections; }
        ~Section() override { --owner_.openSections; }
        std::unique_ptr<SectionView> Map(std::uint32_t size) override {
            // Mapping any size other than the whole block fails too, so a wrong size in the guard
            // shows up as an error.
            if (owner_.failMap || size != kInstanceBlockSize) {
                return nullptr;
            }
            return std::make_unique<View>(owner_);
        }

      private:
        FakeSections& owner_;
    };
};

TEST(NamedSectionGuard, FirstInstanceWritesTheValuesAndHoldsTheBlock) {
    FakeSections sections;
    // Four values of four bytes make the 16 bytes requested. The last one starts at byte 12, and
    // its differing bytes reveal the byte order: 04 comes first and 01 last, at 15.
    NamedSectionGuard guard(sections, kApplicationTitle, {1, 2, 3, 0x01020304});
    EXPECT_TRUE(guard.Acquire());
    EXPECT_EQ(sections.created, std::vector<std::string>{"Lumeno Tray 16"});
    ASSERT_EQ(sections.written.size(), 1u);
    EXPECT_EQ(sections.written[0][0], 0x01);
    EXPECT_EQ(sections.written[0][12], 0x04);  // little-endian 32-bit values
    EXPECT_EQ(sections.written[0][15], 0x01);
    EXPECT_EQ(sections.openSections, 1);  // held while the program runs
}

TEST(NamedSectionGuard, SecondInstanceWritesNothing) {
    FakeSections sections;
    // The section is still created and opened; the flag alone makes the guard report a second
    // instance.
    sections.exists = true;
    NamedSectionGuard guard(sections, kApplicationTitle, {1, 2, 3, 4});
    EXPECT_FALSE(guard.Acquire());
    EXPECT_TRUE(sections.written.empty());
}

TEST(NamedSectionGuard, FailureToCreateOrMapRaisesTheGuardsError) {
    FakeSections sections;
    sections.failMap = true;
    NamedSectionGuard guard(sections, kApplicationTitle, {1, 2, 3, 4});
    EXPECT_THROW(guard.Acquire(), EOneInstanceError);
    // Creation had succeeded before mapping failed, so zero proves that the guard released the
    // section when it threw.
    EXPECT_EQ(sections.openSections, 0);
    sections.failMap = false;
    // The same guard is used again, which also checks that a failed attempt can be repeated.
    sections.failCreate = true;
    try {
        guard.Acquire();
        // Reached only if nothing was thrown; without it a silent success would pass the test.
        FAIL();
    } catch (const EOneInstanceError& e) {
        EXPECT_STREQ(e.what(), "Failed to initialize ElOneInstance object");
        // Raised at start-up, it ends the program with this report.
        const std::string text = StartupFailureText(e, "LumenoTray.exe");
        // Only the text before and after the address is compared, since the address varies between
        // builds and runs.
        EXPECT_EQ(text.rfind("Exception EOneInstanceError in module LumenoTray.exe at ", 0), 0u);
        EXPECT_NE(text.find(".\r\nFailed to initialize ElOneInstance object.\r\n"),
                  std::string::npos);
        EXPECT_NE(e.Address(), nullptr);
    }
}

}  // namespace
}  // namespace lumeno::win32
