#pragma once

// The single-instance guard: a named block of shared memory whose prior existence a starting
// process detects atomically, and which ceases to exist when its last holder ends.

#include "rules/WindowsOnly.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/Errors.h"
#include "app/InstanceGuard.h"

namespace lumeno::win32 {

inline constexpr std::uint32_t kInstanceBlockSize = 16;

class EOneInstanceError : public Exception {
  public:
    EOneInstanceError();
    const char* Kind() const noexcept override { return "EOneInstanceError"; }
};

// A mapped view of the block (MapViewOfFile); destroying it unmaps it.
class SectionView {
  public:
    virtual ~SectionView() = default;
    virtual void Write(const std::array<std::uint8_t, kInstanceBlockSize>& bytes) = 0;
};

// The open block (CreateFileMappingA); destroying it closes the handle.
class NamedSection {
  public:
    virtual ~NamedSection() = default;
    // Full access to the first size bytes; null on failure.
    virtual std::unique_ptr<SectionView> Map(std::uint32_t size) = 0;
};

class NamedSections {
  public:
    virtual ~NamedSections() = default;
    // Creates the block, or opens the existing one (alreadyExisted then true); null on failure.
    virtual std::unique_ptr<NamedSection> Create(const std::string& name, std::uint32_t size,
                                                 bool& alreadyExisted) = 0;
};

class NamedSectionGuard final : public InstanceGuard {
  public:
    // values: the module, the application window, the panel window and the icon's window,
    // written into the block by the first instance.
    NamedSectionGuard(NamedSections& sections, std::string name,
                      const std::array<std::uint32_t, 4>& values)
        : sections_(sections), name_(std::move(name)), values_(values) {}

    // The first instance writes the four values into the block and keeps it open; a later one
    // keeps it open too and learns it is not the first. Raises EOneInstanceError when the block
    // cannot be created or mapped.
    bool Acquire() override;

  private:
    NamedSections& sections_;
    std::string name_;
    std::array<std::uint32_t, 4> values_;
    std::unique_ptr<NamedSection> section_;
};

}  // namespace lumeno::win32
