// What a monitor answers on its display's I2C bus, as seen through /dev/i2c-N: its EDID
// EEPROM at 0x50 and DDC/CI at 0x37. The monitor lives in a folder a test may change at any
// time; every transfer reads it afresh:
//
//   edid      the 128 bytes the EEPROM holds
//   max       the maximum of brightness (VCP 0x10), e.g. 100 or 255
//   value     its current raw brightness; a Set VCP from the host writes it here
//   mode      awake (the default), asleep (no ACK at 0x37, the EDID still answers), unplugged
//             (nothing answers), nak (0x37 acknowledges its address and refuses the data),
//             null (every request answered with a Null Message), checksum (replies carry a
//             wrong checksum)
//   delay_ms  how long each transfer at 0x37 takes (a slow monitor); 0 by default
//
// A bus with no folder is a bus with nothing plugged in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lumeno::e2e {

inline constexpr std::uint16_t kEdidAddress = 0x50;
inline constexpr std::uint16_t kDdcAddress = 0x37;

class MonitorOnBus {
  public:
    using Log = std::function<void(std::string_view)>;

    MonitorOnBus(std::string folder, Log log);

    // Each returns 0 or the errno an i2c adapter gives: ENXIO when no device acknowledges the
    // address, EREMOTEIO when the device refuses the data.
    int Write(std::uint16_t address, const std::uint8_t* data, std::size_t size);
    int Read(std::uint16_t address, std::uint8_t* data, std::size_t size);

  private:
    std::string Setting(const char* name, const char* otherwise) const;
    unsigned Number(const char* name, unsigned otherwise) const;
    void Store(const char* name, const std::string& text) const;

    int WriteDdc(const std::uint8_t* data, std::size_t size);
    void Answer(const std::vector<std::uint8_t>& request);
    void Reply(std::vector<std::uint8_t> payload);

    std::string folder_;
    Log log_;
    std::size_t edidOffset_ = 0;
    std::vector<std::uint8_t> reply_;  // the framed DDC/CI reply the host reads next
};

// The DDC/CI checksum: the XOR of the bytes, starting from the address the frame is counted
// from (0x6E for a host's request, 0x50 for a monitor's reply).
std::uint8_t DdcChecksum(std::uint8_t start, const std::uint8_t* data, std::size_t size);

// Bytes as "6e 88 02 ...".
std::string Hex(const std::uint8_t* data, std::size_t size);

}  // namespace lumeno::e2e
