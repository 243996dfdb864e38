#pragma once

// Conversions between the program's ANSI texts and COM's UTF-16 strings (CP_ACP).

#include <string>

namespace lumeno::win32 {

std::wstring AnsiToWide(const std::string& text);
std::string WideToAnsi(const wchar_t* text, std::size_t length);

}  // namespace lumeno::win32
