/*
 * Plays the monitor's side of I2C transfers, using settings files that are read anew for each one.
 * Write sorts a transfer by address: at 0x50 it moves the EDID pointer, at 0x37 it passes the
 * bytes to WriteDdc, which checks the frame and hands its payload to Answer. Answer has Reply
 * build a frame in reply_, and the next Read at 0x37 takes it away, so a request has to come
 * before the read that fetches its answer. Only edidOffset_ and reply_ last between transfers in
 * memory; the brightness itself lives in the folder.
 */
#include "MonitorOnBus.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

namespace lumeno::e2e {
namespace {

constexpr std::uint8_t kHostAddress = 0x51;     // the source byte of every host request
constexpr std::uint8_t kMonitorAddress = 0x6E;  // the source byte of every monitor reply
// The two start values only seed the checksum and are not stored in a frame, even where they equal
// an address byte that is.
constexpr std::uint8_t kRequestStart = 0x6E;
constexpr std::uint8_t kReplyStart = 0x50;

constexpr std::uint8_t kGetVcp = 0x01;
constexpr std::uint8_t kGetVcpReply = 0x02;
constexpr std::uint8_t kSetVcp = 0x03;
constexpr std::uint8_t kCapabilities = 0xF3;
constexpr std::uint8_t kCapabilitiesReply = 0xE3;

constexpr std::uint8_t kBrightness = 0x10;
constexpr std::uint8_t kVcpVersion = 0xDF;

// The most text one capabilities reply carries. With the three bytes before it the payload reaches
// 35, well inside the 7-bit length field.
constexpr std::size_t kCapabilitiesFragment = 32;

// A missing file and an empty one both give an empty string, which callers take as "not set".
std::string ReadText(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    std::string text;
    char buffer[512];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // Zero is the end of the file and a negative count an error; both end the loop and keep
        // what was read so far.
        if (got <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

// printf-style functions ignore surplus arguments, so formats with one, two or three unsigned
// numbers can share this signature. Text beyond 127 characters is cut.
std::string Format(const char* format, unsigned a, unsigned b = 0, unsigned c = 0) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

}  // namespace

// For the brightness request 51 82 01 10 with start 0x6E the sum runs 3f, bd, bc, ac, so the frame
// ends in ac.
std::uint8_t DdcChecksum(std::uint8_t start, const std::uint8_t* data, std::size_t size) {
    std::uint8_t sum = start;
    for (std::size_t i = 0; i < size; ++i) {
        sum ^= data[i];
    }
    return sum;
}

std::string Hex(const std::uint8_t* data, std::size_t size) {
    std::string text;
    char byte[4];
    for (std::size_t i = 0; i < size; ++i) {
        std::snprintf(byte, sizeof byte, i == 0 ? "%02x" : " %02x", data[i]);
        text += byte;
    }
    return text;
}

MonitorOnBus::MonitorOnBus(std::string folder, Log log)
    : folder_(std::move(folder)), log_(std::move(log)) {}

std::string MonitorOnBus::Setting(const char* name, const char* otherwise) const {
    std::string text = Trimmed(ReadText(folder_ + "/" + name));
    // A file holding only spaces or newlines counts as unset too.
    return text.empty() ? otherwise : text;
}

unsigned MonitorOnBus::Number(const char* name, unsigned otherwise) const {
    const std::string text = Setting(name, "");
    if (text.empty()) {
        return otherwise;
    }
    // Base 0 accepts "100" and "0x64" alike, but reads a leading zero as octal: "010" is 8. Text
    // that is no number gives 0, not the fallback.
    return static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 0));
}

// Written beside and renamed over, so that a test reading it never sees it half written.
void MonitorOnBus::Store(const char* name, const std::string& text) const {
    const std::string path = folder_ + "/" + name;
    // The thread id keeps two threads storing the same setting out of each other's scratch file.
    const std::string scratch = path + ".new." + std::to_string(::gettid());
    const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        return;
    }
    const std::string line = text + "\n";
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(fd);
    // After a short write or a failed rename the old setting stays in place and the scratch file
    // goes.
    if (!written || ::rename(scratch.c_str(), path.c_str()) != 0) {
        ::unlink(scratch.c_str());
    }
}

int MonitorOnBus::Write(std::uint16_t address, const std::uint8_t* data, std::size_t size) {
    const std::string mode = Setting("mode", "awake");
    // The folder is checked separately because Setting would report a missing one as "awake".
    const bool plugged = ::access(folder_.c_str(), F_OK) == 0 && mode != "unplugged";
    if (address == kEdidAddress && plugged) {
        log_("write 0x50 " + Hex(data, size));
        // The host sets the EEPROM's address pointer, then reads.
        if (size >= 1) {
            edidOffset_ = data[0];
        }
        return 0;
    }
    if (address != kDdcAddress || !plugged || mode == "asleep") {
        log_(Format("write 0x%02x: no ack", address));
        return ENXIO;
    }
    return WriteDdc(data, size);
}

// Returns 0 even for a frame it ignores, since the bytes themselves were acknowledged. An ignored
// frame never reaches Answer, so reply_ stays as it was.
int MonitorOnBus::WriteDdc(const std::uint8_t* data, std::size_t size) {
    const std::string mode = Setting("mode", "awake");
    if (const unsigned delay = Number("delay_ms", 0); delay > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    }
    if (mode == "nak") {
        log_("write 0x37 " + Hex(data, size) + ": nak");
        return EREMOTEIO;
    }
    log_("write 0x37 " + Hex(data, size));
    // A frame: source address, 0x80 | length, the payload, the checksum. A monitor ignores a
    // frame it cannot read.
    if (size < 3 || data[0] != kHostAddress || (data[1] & 0x80) == 0) {
        log_("request not understood");
        return 0;
    }
    const std::size_t length = data[1] & 0x7F;
    // The size test must come first, as it keeps data[length + 2] inside the buffer. For 51 82 01
    // 10 ac the length is 2, so five bytes are needed and the checksum is at index 4.
    if (size < length + 3 || DdcChecksum(kRequestStart, data, length + 2) != data[length + 2]) {
        log_("request with a bad checksum ignored");
        return 0;
    }
    Answer(std::vector<std::uint8_t>(data + 2, data + 2 + length));
    return 0;
}

void MonitorOnBus::Answer(const std::vector<std::uint8_t>& request) {
    // Drops a reply the host never fetched. Every path below that does not call Reply leaves this
    // empty, which Read turns into a Null Message.
    reply_.clear();
    if (request.empty()) {
        return;
    }
    const std::string mode = Setting("mode", "awake");
    if (request[0] == kGetVcp && request.size() >= 2) {
        const std::uint8_t code = request[1];
        if (mode == "null") {
            log_(Format("get-vcp 0x%02x -> null", code));
            return;
        }
        if (code == kBrightness) {
            const unsigned maximum = Number("max", 100);
            const unsigned value = Number("value", 0);
            log_(Format("get-vcp 0x10 -> %u/%u", value, maximum));
            // Maximum and value go out high byte first: 70 of 100 gives 02 00 10 00 00 64 00 46.
            Reply({kGetVcpReply, 0x00, code, 0x00, static_cast<std::uint8_t>(maximum >> 8),
                   static_cast<std::uint8_t>(maximum), static_cast<std::uint8_t>(value >> 8),
                   static_cast<std::uint8_t>(value)});
        } else if (code == kVcpVersion) {
            log_("get-vcp 0xdf -> 2.1");
            Reply({kGetVcpReply, 0x00, code, 0x00, 0x00, 0x00, 0x02, 0x01});
        } else {
            log_(Format("get-vcp 0x%02x -> unsupported", code));
            // The second byte is the result code: 0 for a supported feature, 1 for an unsupported
            // one.
            Reply({kGetVcpReply, 0x01, code, 0x00, 0x00, 0x00, 0x00, 0x00});
        }
        return;
    }
    if (request[0] == kSetVcp && request.size() >= 4) {
        const std::uint8_t code = request[1];
        const unsigned asked = static_cast<unsigned>(request[2]) << 8 | request[3];
        log_(Format("set-vcp 0x%02x %u", code, asked));
        // A request above the maximum is stored as the maximum: 300 with max 100 becomes 100.
        // Other codes are logged and change nothing.
        if (code == kBrightness && mode != "null") {
            Store("value", std::to_string(std::min(asked, Number("max", 100))));
        }
        return;  // a Set VCP has no reply
    }
    if (request[0] == kCapabilities && request.size() >= 3) {
        const std::size_t offset = static_cast<std::size_t>(request[1]) << 8 | request[2];
        const std::string model = Setting("model", "Fake monitor");
        const std::string text = "(prot(monitor)type(lcd)model(" + model +
                                 ")cmds(01 02 03 0C E3 F3)vcp(02 10 DF)mccs_ver(2.1))";
        log_(Format("capabilities at %u", static_cast<unsigned>(offset)));
        if (mode == "null") {
            return;
        }
        std::vector<std::uint8_t> payload{kCapabilitiesReply, request[1], request[2]};
        // An offset at or past the end yields a reply with no text, which tells the host that it
        // has the whole string. Otherwise the host asks again at offset 32, 64 and so on, and the
        // last fragment may be shorter.
        if (offset < text.size()) {
            const std::size_t count = std::min(kCapabilitiesFragment, text.size() - offset);
            payload.insert(payload.end(), text.begin() + static_cast<std::ptrdiff_t>(offset),
                           text.begin() + static_cast<std::ptrdiff_t>(offset + count));
        }
        Reply(std::move(payload));
        return;
    }
    log_(Format("request 0x%02x not supported", request[0]));
}

void MonitorOnBus::Reply(std::vector<std::uint8_t> payload) {
    reply_.clear();
    reply_.push_back(kMonitorAddress);
    // The top bit is a fixed flag and the rest is the length, so a payload must stay below 128
    // bytes. Eight bytes give 0x88.
    reply_.push_back(static_cast<std::uint8_t>(0x80 | payload.size()));
    reply_.insert(reply_.end(), payload.begin(), payload.end());
    std::uint8_t checksum = DdcChecksum(kReplyStart, reply_.data(), reply_.size());
    if (Setting("mode", "awake") == "checksum") {
        // Flipping every bit guarantees a mismatch, whatever the right checksum was.
        checksum ^= 0xFF;
    }
    reply_.push_back(checksum);
}

int MonitorOnBus::Read(std::uint16_t address, std::uint8_t* data, std::size_t size) {
    const std::string mode = Setting("mode", "awake");
    const bool plugged = ::access(folder_.c_str(), F_OK) == 0 && mode != "unplugged";
    if (address == kEdidAddress && plugged) {
        const std::string edid = ReadText(folder_ + "/edid");
        // Without this check an empty file would make the modulo below divide by zero.
        if (edid.empty()) {
            log_("read 0x50: no ack");
            return ENXIO;
        }
        // A 128-byte EEPROM: its address pointer wraps around.
        for (std::size_t i = 0; i < size; ++i) {
            data[i] = static_cast<std::uint8_t>(edid[(edidOffset_ + i) % edid.size()]);
        }
        // The next read goes on where this one stopped: 64 bytes from offset 100 of 128 leave the
        // pointer at 36.
        edidOffset_ = (edidOffset_ + size) % edid.size();
        log_(Format("read 0x50 %u bytes", static_cast<unsigned>(size)));
        return 0;
    }
    if (address != kDdcAddress || !plugged || mode == "asleep") {
        log_(Format("read 0x%02x: no ack", address));
        return ENXIO;
    }
    if (const unsigned delay = Number("delay_ms", 0); delay > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    }
    if (mode == "nak") {
        log_("read 0x37: nak");
        return EREMOTEIO;
    }
    // With nothing to say the monitor sends a Null Message; past the end of a frame the host
    // reads what the bus holds when nobody drives it.
    std::vector<std::uint8_t> frame = reply_;
    if (frame.empty()) {
        frame = {kMonitorAddress, 0x80};
        // The finished Null Message is 6e 80 be. It does not pass through Reply, so checksum mode
        // leaves it intact.
        frame.push_back(DdcChecksum(kReplyStart, frame.data(), frame.size()));
    }
    // A reply is handed out once, even if the host read only part of it; the next read gets a Null
    // Message. The early returns above leave it waiting.
    reply_.clear();
    for (std::size_t i = 0; i < size; ++i) {
        data[i] = i < frame.size() ? frame[i] : 0xFF;
    }
    log_("read 0x37 " + Hex(data, size));
    return 0;
}

}  // namespace lumeno::e2e
