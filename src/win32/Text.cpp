/*
 * Converts text between the system's ANSI code page and UTF-16, and describes that code page for
 * the text rules. Both conversions call Windows twice, first to measure and then to fill a string
 * of exactly that size.
 */
#include "Text.h"

#include <algorithm>
#include <iterator>

#include "Win32Api.h"

namespace lumeno::win32 {

std::wstring AnsiToWide(const std::string& text) {
    // Windows treats a length of 0 as an error, so empty text returns early.
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    // With the length given, no terminating null is needed or counted.
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string WideToAnsi(const wchar_t* text, std::size_t length) {
    if (text == nullptr || length == 0) {
        return {};
    }
    const int size = static_cast<int>(length);
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text, size, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, size, ansi.data(), bytes, nullptr, nullptr);
    return ansi;
}

TextEncoding SystemAnsiText() {
    CPINFO info{};
    // Stays all zero, meaning no lead bytes, if GetCPInfo fails.
    std::array<std::uint8_t, 12> leadBytes{};
    if (GetCPInfo(CP_ACP, &info)) {
        std::copy(std::begin(info.LeadByte), std::end(info.LeadByte), leadBytes.begin());
    }
    return AnsiCodePageText(GetACP(), leadBytes);
}

}  // namespace lumeno::win32
