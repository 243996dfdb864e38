#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace lumeno {

using HResult = std::int32_t;

// Base of the program's own errors. Kind() names the error in the start-up failure
// report; Address() is where it was raised.
class Exception : public std::runtime_error {
  public:
    explicit Exception(const std::string& message);
    virtual const char* Kind() const noexcept { return "Exception"; }
    const void* Address() const noexcept { return address_; }

  private:
    const void* address_;
};

class EOleError : public Exception {
  public:
    using Exception::Exception;
    const char* Kind() const noexcept override { return "EOleError"; }
};

class EOleSysError : public EOleError {
  public:
    EOleSysError(const std::string& message, HResult errorCode)
        : EOleError(message), errorCode_(errorCode) {}
    const char* Kind() const noexcept override { return "EOleSysError"; }
    HResult ErrorCode() const noexcept { return errorCode_; }

  private:
    HResult errorCode_;
};

class EOleException : public EOleSysError {
  public:
    EOleException(const std::string& message, HResult errorCode, std::string source,
                  std::string helpFile, std::uint32_t helpContext)
        : EOleSysError(message, errorCode),
          source_(std::move(source)),
          helpFile_(std::move(helpFile)),
          helpContext_(helpContext) {}
    const char* Kind() const noexcept override { return "EOleException"; }
    const std::string& Source() const noexcept { return source_; }
    const std::string& HelpFile() const noexcept { return helpFile_; }
    std::uint32_t HelpContext() const noexcept { return helpContext_; }

  private:
    std::string source_;
    std::string helpFile_;
    std::uint32_t helpContext_;
};

class EVariantTypeCastError : public Exception {
  public:
    EVariantTypeCastError(const std::string& fromType, const std::string& toType);
    const char* Kind() const noexcept override { return "EVariantTypeCastError"; }
};

class EConvertError : public Exception {
  public:
    using Exception::Exception;
    const char* Kind() const noexcept override { return "EConvertError"; }
};

class ERegistryException : public Exception {
  public:
    using Exception::Exception;
    const char* Kind() const noexcept override { return "ERegistryException"; }
};

class EOneInstanceError : public Exception {
  public:
    EOneInstanceError();
    const char* Kind() const noexcept override { return "EOneInstanceError"; }
};

// No display reported a brightness level (the query enumerated no instance).
class ENoBrightnessInstance : public Exception {
  public:
    ENoBrightnessInstance();
    const char* Kind() const noexcept override { return "ENoBrightnessInstance"; }
};

// Where the operating system's message texts come from (FormatMessage on Windows).
class SystemMessages {
  public:
    virtual ~SystemMessages() = default;
    // The raw system text for a status code, or empty text when there is none.
    virtual std::string Message(HResult code) = 0;
};

// "Method '%s' not supported by automation object"
std::string MethodNotSupportedMessage(const std::string& member);
// "'%s' is not a valid integer value"
std::string InvalidIntegerMessage(const std::string& text);
// "Failed to set data for '%s'"
std::string FailedToSetDataMessage(const std::string& name);

// Trailing characters of code 32 or below and trailing full stops removed.
std::string TrimTrailingPunctuation(std::string text);

// The system text for a status: trimmed system message, or "OLE error XXXXXXXX".
std::string SystemText(SystemMessages& messages, HResult code);

// The message of an exception report: its description trimmed, or the system text for
// its error code when nothing is left.
std::string ExceptionReportMessage(SystemMessages& messages, const std::string& description,
                                   HResult errorCode);

// Decimal text to a 32-bit integer, as the standard conversion does: optional sign,
// digits, no surrounding blanks. Raises EConvertError otherwise.
std::int32_t StrToInt(const std::string& text);

}  // namespace lumeno
