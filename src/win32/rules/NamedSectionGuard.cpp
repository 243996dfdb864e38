/*
 * Acquire creates or opens the named block and maps it, which checks access for first and later
 * instances alike, before section_ takes the handle. If either step fails it throws and section_
 * stays as it was.
 */
#include "rules/NamedSectionGuard.h"

namespace lumeno::win32 {

EOneInstanceError::EOneInstanceError() : Exception("Failed to initialize ElOneInstance object") {}

bool NamedSectionGuard::Acquire() {
    bool alreadyExisted = false;
    std::unique_ptr<NamedSection> section =
        sections_.Create(name_, kInstanceBlockSize, alreadyExisted);
    if (!section) {
        throw EOneInstanceError();
    }
    std::unique_ptr<SectionView> view = section->Map(kInstanceBlockSize);
    if (!view) {
        throw EOneInstanceError();
    }
    section_ = std::move(section);
    if (alreadyExisted) {
        return false;
    }
    std::array<std::uint8_t, kInstanceBlockSize> bytes{};
    for (std::size_t i = 0; i < values_.size(); ++i) {
        for (std::size_t b = 0; b < 4; ++b) {
            // Low byte first: 0x11223344 at index 1 fills bytes 4 to 7 with 44 33 22 11.
            bytes[i * 4 + b] = static_cast<std::uint8_t>(values_[i] >> (8 * b));
        }
    }
    view->Write(bytes);
    return true;
}

}  // namespace lumeno::win32
