#include "ModulePathAccess.h"

#include "Win32Api.h"

#include <vector>

namespace lumeno::win32 {

std::u16string ModulePathWin32::WidePath() {
    // A path may be longer than MAX_PATH; the buffer grows until the whole path fits.
    std::vector<wchar_t> buffer(kMaxPath);
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), size);
        if (length < size || size >= 32768) {
            return {buffer.begin(), buffer.begin() + length};
        }
        buffer.resize(buffer.size() * 2);
    }
}

ModulePath::AnsiText ModulePathWin32::ToAnsi(const std::u16string& text) {
    if (text.empty()) {
        return {};
    }
    const std::wstring wide(text.begin(), text.end());
    const int size = static_cast<int>(wide.size());
    // UTF-8 as the ANSI code page expresses everything and takes neither flag.
    const bool utf8 = GetACP() == CP_UTF8;
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* const defaultUsed = utf8 ? nullptr : &usedDefault;
    const int bytes =
        WideCharToMultiByte(CP_ACP, flags, wide.data(), size, nullptr, 0, nullptr, defaultUsed);
    AnsiText ansi;
    ansi.text.assign(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, flags, wide.data(), size, ansi.text.data(), bytes, nullptr,
                        defaultUsed);
    // Converted back, the text must be the path itself: nothing replaced or approximated.
    const int back = MultiByteToWideChar(CP_ACP, 0, ansi.text.data(), bytes, nullptr, 0);
    std::wstring roundTrip(static_cast<std::size_t>(back), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.text.data(), bytes, roundTrip.data(), back);
    ansi.exact = bytes > 0 && !usedDefault && roundTrip == wide;
    return ansi;
}

}  // namespace lumeno::win32
