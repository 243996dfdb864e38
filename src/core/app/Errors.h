#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace lumeno {

// Base of the program's own errors. Its message is the text the user reads; Kind() names the
// error in the start-up failure report; Address() is where it was raised.
class Exception : public std::runtime_error {
  public:
    explicit Exception(const std::string& message);
    virtual const char* Kind() const noexcept { return "Exception"; }
    const void* Address() const noexcept { return address_; }

  private:
    const void* address_;
};

class EConvertError : public Exception {
  public:
    using Exception::Exception;
    const char* Kind() const noexcept override { return "EConvertError"; }
};

// No display reports a brightness level (no laptop panel, or it is switched off).
class ENoBrightnessInstance : public Exception {
  public:
    ENoBrightnessInstance();
    const char* Kind() const noexcept override { return "ENoBrightnessInstance"; }
};

// "'%s' is not a valid integer value"
std::string InvalidIntegerMessage(const std::string& text);

// Decimal text to a 32-bit integer, as the standard conversion does: optional sign,
// digits, no surrounding blanks. Raises EConvertError otherwise.
std::int32_t StrToInt(const std::string& text);

}  // namespace lumeno
