/*
 * Wraps a shared memory section and its mapped view in owning objects: creating the section gives
 * the first, mapping it gives the second. The name lasts in the system until the last handle and
 * view of the section are gone.
 */
#pragma once

// The single-instance block as a named section backed by the paging file.

#include "Win32Api.h"

#include "rules/NamedSectionGuard.h"

namespace lumeno::win32 {

// Takes over a mapped address, which must not be null and must cover kInstanceBlockSize bytes.
class SectionViewWin32 : public SectionView {
  public:
    explicit SectionViewWin32(void* view) : view_(view) {}
    ~SectionViewWin32() override { UnmapViewOfFile(view_); }
    SectionViewWin32(const SectionViewWin32&) = delete;
    SectionViewWin32& operator=(const SectionViewWin32&) = delete;
    void Write(const std::array<std::uint8_t, kInstanceBlockSize>& bytes) override;

  private:
    void* view_;
};

// Owns the section's handle; a view mapped from it stays valid after the handle is closed.
class NamedSectionWin32 : public NamedSection {
  public:
    explicit NamedSectionWin32(HANDLE handle) : handle_(handle) {}
    ~NamedSectionWin32() override { CloseHandle(handle_); }
    NamedSectionWin32(const NamedSectionWin32&) = delete;
    NamedSectionWin32& operator=(const NamedSectionWin32&) = delete;
    std::unique_ptr<SectionView> Map(std::uint32_t size) override;

  private:
    HANDLE handle_;
};

class NamedSectionsWin32 : public NamedSections {
  public:
    std::unique_ptr<NamedSection> Create(const std::string& name, std::uint32_t size,
                                         bool& alreadyExisted) override;
};

}  // namespace lumeno::win32
