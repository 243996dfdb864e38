#pragma once

// Conversions between the program's ANSI texts and COM's UTF-16 strings (CP_ACP).

#include <string>

#include "rules/AnsiText.h"

namespace lumeno::win32 {

std::wstring AnsiToWide(const std::string& text);
std::string WideToAnsi(const wchar_t* text, std::size_t length);

// The system's ANSI code page and its lead bytes (GetACP, GetCPInfo).
TextEncoding SystemAnsiText();

}  // namespace lumeno::win32
