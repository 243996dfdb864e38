/*
 * Tells a first instance from a later one by whether the named block existed before Create. The
 * first fills it with the four values; a later one asks the application to end and writes nothing.
 */
#include "app/SingleInstance.h"

#include "app/Errors.h"

namespace lumeno {

void ElOneInstance::Check(const std::array<std::uint32_t, 4>& values) {
    bool alreadyExisted = false;
    std::unique_ptr<NamedSection> section =
        sections_.Create(mapName_, kInstanceBlockSize, alreadyExisted);
    if (!section) {
        throw EOneInstanceError();
    }
    std::unique_ptr<SectionView> view = section->Map(kInstanceBlockSize);
    if (!view) {
        throw EOneInstanceError();
    }
    // Keeps the block open after the view is unmapped on return.
    section_ = std::move(section);
    if (alreadyExisted) {
        secondInstance_ = true;
        application_.Terminate();
        return;
    }
    std::array<std::uint8_t, kInstanceBlockSize> bytes{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        for (std::size_t b = 0; b < 4; ++b) {
            // Lowest byte first: 0x00010A2C is stored as 2C 0A 01 00.
            bytes[i * 4 + b] = static_cast<std::uint8_t>(values[i] >> (8 * b));
        }
    }
    view->Write(bytes);
}

}  // namespace lumeno
