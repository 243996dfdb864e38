// Writes the 128-byte EDID of a fake monitor to standard output: EDID 1.4, a digital
// DisplayPort input, 1920x1080 at 60 Hz as its preferred timing, then the monitor-name and
// serial-number descriptors a person and a program read the monitor by.
//
// Usage: lumeno-e2e-edid MODEL SERIAL [VENDOR [PRODUCT]]
//   MODEL   up to 13 characters, e.g. U2720Q
//   SERIAL  up to 13 characters; its digits also give the binary serial number
//   VENDOR  three capital letters (default LMN), PRODUCT a number (default 4660)

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Edid = std::array<std::uint8_t, 128>;

// A display descriptor: 00 00 00 TAG 00, then 13 bytes of text ended by a line feed and
// padded with spaces.
void PutText(Edid& edid, std::size_t at, std::uint8_t tag, const std::string& text) {
    edid[at + 3] = tag;
    for (std::size_t i = 0; i < 13; ++i) {
        std::uint8_t byte = ' ';
        if (i < text.size()) {
            byte = static_cast<std::uint8_t>(text[i]);
        } else if (i == text.size()) {
            byte = '\n';
        }
        edid[at + 5 + i] = byte;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::strlen(argv[1]) > 13 || std::strlen(argv[2]) > 13) {
        std::fprintf(stderr, "usage: lumeno-e2e-edid MODEL SERIAL [VENDOR [PRODUCT]]\n");
        return 2;
    }
    const std::string model = argv[1];
    const std::string serial = argv[2];
    const std::string vendor = argc > 3 ? argv[3] : "LMN";
    const unsigned product =
        argc > 4 ? static_cast<unsigned>(std::strtoul(argv[4], nullptr, 0)) : 0x1234;
    if (vendor.size() != 3) {
        std::fprintf(stderr, "the vendor is three capital letters\n");
        return 2;
    }

    Edid edid{};
    const std::uint8_t header[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    std::memcpy(edid.data(), header, sizeof header);
    // Three letters of five bits each, 'A' = 1, big-endian.
    const unsigned letters =
        static_cast<unsigned>((vendor[0] - '@') << 10 | (vendor[1] - '@') << 5 | (vendor[2] - '@'));
    edid[8] = static_cast<std::uint8_t>(letters >> 8);
    edid[9] = static_cast<std::uint8_t>(letters);
    edid[10] = static_cast<std::uint8_t>(product);
    edid[11] = static_cast<std::uint8_t>(product >> 8);
    std::uint32_t number = 0;
    for (const char c : serial) {
        if (c >= '0' && c <= '9') {
            number = number * 10 + static_cast<std::uint32_t>(c - '0');
        }
    }
    for (std::size_t i = 0; i < 4; ++i) {
        edid[12 + i] = static_cast<std::uint8_t>(number >> (8 * i));
    }
    edid[16] = 12;  // week
    edid[17] = 33;  // 2023
    edid[18] = 1;   // version 1.4
    edid[19] = 4;
    edid[20] = 0xA5;  // digital, 8 bits per colour, DisplayPort
    edid[21] = 60;    // cm
    edid[22] = 34;
    edid[23] = 120;   // gamma 2.2
    edid[24] = 0x3A;  // RGB 4:4:4, preferred timing is native
    const std::uint8_t colours[] = {0xEE, 0x91, 0xA3, 0x54, 0x4C, 0x99, 0x26, 0x0F, 0x50, 0x54};
    std::memcpy(&edid[25], colours, sizeof colours);
    for (std::size_t i = 38; i < 54; ++i) {
        edid[i] = 0x01;  // no standard timings
    }
    const std::uint8_t preferred[] = {0x02, 0x3A, 0x80, 0x18, 0x71, 0x38, 0x2D, 0x40, 0x58,
                                      0x2C, 0x45, 0x00, 0x56, 0x50, 0x21, 0x00, 0x00, 0x1E};
    std::memcpy(&edid[54], preferred, sizeof preferred);
    PutText(edid, 72, 0xFC, model);
    PutText(edid, 90, 0xFF, serial);
    edid[108 + 3] = 0x10;  // a dummy descriptor
    edid[126] = 0;         // no extension blocks
    unsigned sum = 0;
    for (std::size_t i = 0; i < 127; ++i) {
        sum += edid[i];
    }
    edid[127] = static_cast<std::uint8_t>(256 - sum % 256);

    return ::write(STDOUT_FILENO, edid.data(), edid.size()) == 128 ? 0 : 1;
}
