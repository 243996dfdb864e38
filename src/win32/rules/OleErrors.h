#pragma once

// Automation's errors: the status codes, the exceptions raised for them and how their messages
// are worded.

#include "rules/WindowsOnly.h"

#include <cstdint>
#include <string>

#include "app/Errors.h"

namespace lumeno::win32 {

using HResult = std::int32_t;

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

// Where the system's message texts come from (FormatMessage).
class SystemMessages {
  public:
    virtual ~SystemMessages() = default;
    // The raw system text for a status code, or empty text when there is none.
    virtual std::string Message(HResult code) = 0;
};

// "Method '%s' not supported by automation object"
std::string MethodNotSupportedMessage(const std::string& member);

// Trailing characters of code 32 or below and trailing full stops removed.
std::string TrimTrailingPunctuation(std::string text);

// The system text for a status: trimmed system message, or "OLE error XXXXXXXX".
std::string SystemText(SystemMessages& messages, HResult code);

// The message of an exception report: its description trimmed, or the system text for
// its error code when nothing is left.
std::string ExceptionReportMessage(SystemMessages& messages, const std::string& description,
                                   HResult errorCode);

}  // namespace lumeno::win32
