/*
 * Lets a test drive and inspect named sections through one FakeSections object. Create hands out a
 * section, Map hands out a view, and Write appends the block to the owner's list. Sections and
 * views keep a reference to that owner, so it must outlive them.
 */
#include "FakePlatform.h"

namespace lumeno::testing {

namespace {

class FakeView : public SectionView {
  public:
    explicit FakeView(FakeSections& owner) : owner_(owner) {}
    void Write(const std::array<std::uint8_t, kInstanceBlockSize>& bytes) override {
        owner_.written.push_back(bytes);
    }

  private:
    FakeSections& owner_;
};

class FakeSection : public NamedSection {
  public:
    explicit FakeSection(FakeSections& owner) : owner_(owner) { ++owner_.openSections; }
    ~FakeSection() override { --owner_.openSections; }
    std::unique_ptr<SectionView> Map(std::uint32_t size) override {
        if (owner_.failMap || size != kInstanceBlockSize) {
            return nullptr;
        }
        return std::make_unique<FakeView>(owner_);
    }

  private:
    FakeSections& owner_;
};

}  // namespace

std::unique_ptr<NamedSection> FakeSections::Create(const std::string& name, std::uint32_t size,
                                                   bool& alreadyExisted) {
    if (journal) {
        journal->push_back("guard " + name + " " + std::to_string(size));
    }
    // The attempt is already journaled by now, and a refusal leaves alreadyExisted as the caller
    // set it.
    if (failCreate) {
        return nullptr;
    }
    alreadyExisted = exists;
    return std::make_unique<FakeSection>(*this);
}

}  // namespace lumeno::testing
