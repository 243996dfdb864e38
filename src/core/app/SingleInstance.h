#pragma once

// The single-instance guard: a named, per-user object whose prior existence a starting process
// detects atomically, and which ceases to exist when its last holder ends.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/ApplicationShell.h"

namespace lumeno {

inline constexpr std::uint32_t kInstanceBlockSize = 16;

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

class ElOneInstance {
  public:
    ElOneInstance(NamedSections& sections, ApplicationShell& application, std::string mapName)
        : sections_(sections), application_(application), mapName_(std::move(mapName)) {}

    // Runs the check: a second instance asks the application to end; the first writes the four
    // values (module, application window, panel window, guard window) into the block and keeps
    // it open. Raises EOneInstanceError when the block cannot be created or mapped.
    void Check(const std::array<std::uint32_t, 4>& values);

    bool SecondInstance() const { return secondInstance_; }

  private:
    NamedSections& sections_;
    ApplicationShell& application_;
    std::string mapName_;
    std::unique_ptr<NamedSection> section_;
    bool secondInstance_ = false;
};

}  // namespace lumeno
