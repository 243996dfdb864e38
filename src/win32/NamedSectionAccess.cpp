/*
 * Creates or opens a named block of shared memory, maps it and copies the instance bytes into it.
 * A failed creation or mapping gives a null pointer.
 */
#include "NamedSectionAccess.h"

#include <cstring>

namespace lumeno::win32 {

void SectionViewWin32::Write(const std::array<std::uint8_t, kInstanceBlockSize>& bytes) {
    std::memcpy(view_, bytes.data(), bytes.size());
}

std::unique_ptr<SectionView> NamedSectionWin32::Map(std::uint32_t size) {
    void* view = MapViewOfFile(handle_, FILE_MAP_ALL_ACCESS, 0, 0, size);
    if (view == nullptr) {
        return nullptr;
    }
    return std::make_unique<SectionViewWin32>(view);
}

std::unique_ptr<NamedSection> NamedSectionsWin32::Create(const std::string& name,
                                                         std::uint32_t size, bool& alreadyExisted) {
    const HANDLE handle =
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name.c_str());
    // Read directly after the creation, before another call can replace the error. An existing
    // section still yields a valid handle, so this is the only sign of it.
    alreadyExisted = GetLastError() == ERROR_ALREADY_EXISTS;
    if (handle == nullptr) {
        return nullptr;
    }
    return std::make_unique<NamedSectionWin32>(handle);
}

}  // namespace lumeno::win32
