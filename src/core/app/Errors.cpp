#include "app/Errors.h"

#include <cstdio>
#include <limits>

namespace lumeno {

namespace {

#if defined(__GNUC__)
#define LUMENO_CALLER_ADDRESS() __builtin_extract_return_addr(__builtin_return_address(0))
#define LUMENO_NOINLINE __attribute__((noinline))
#else
#define LUMENO_CALLER_ADDRESS() nullptr
#define LUMENO_NOINLINE
#endif

std::string Quoted(const char* format, const std::string& value) {
    std::string text = format;
    const auto at = text.find("%s");
    text.replace(at, 2, value);
    return text;
}

}  // namespace

// Not inline: the return address is then the place that raised the error.
LUMENO_NOINLINE Exception::Exception(const std::string& message)
    : std::runtime_error(message), address_(LUMENO_CALLER_ADDRESS()) {}

EVariantTypeCastError::EVariantTypeCastError(const std::string& fromType, const std::string& toType)
    : Exception("Could not convert variant of type (" + fromType + ") into type (" + toType + ")") {
}

EOneInstanceError::EOneInstanceError() : Exception("Failed to initialize ElOneInstance object") {}

ENoBrightnessInstance::ENoBrightnessInstance()
    : Exception("No display reports its brightness level") {}

std::string MethodNotSupportedMessage(const std::string& member) {
    return Quoted("Method '%s' not supported by automation object", member);
}

std::string InvalidIntegerMessage(const std::string& text) {
    return Quoted("'%s' is not a valid integer value", text);
}

std::string FailedToSetDataMessage(const std::string& name) {
    return Quoted("Failed to set data for '%s'", name);
}

std::string TrimTrailingPunctuation(std::string text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) <= 32 || text.back() == '.')) {
        text.pop_back();
    }
    return text;
}

std::string SystemText(SystemMessages& messages, HResult code) {
    std::string text = messages.Message(code);
    if (text.size() > 256) {
        text.resize(256);
    }
    text = TrimTrailingPunctuation(std::move(text));
    if (text.empty()) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "OLE error %.8X", static_cast<std::uint32_t>(code));
        text = buffer;
    }
    return text;
}

std::string ExceptionReportMessage(SystemMessages& messages, const std::string& description,
                                   HResult errorCode) {
    std::string text = TrimTrailingPunctuation(description);
    return text.empty() ? SystemText(messages, errorCode) : text;
}

std::int32_t StrToInt(const std::string& text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) {
        throw EConvertError(InvalidIntegerMessage(text));
    }
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            throw EConvertError(InvalidIntegerMessage(text));
        }
        value = value * 10 + (c - '0');
        if (value > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) {
            throw EConvertError(InvalidIntegerMessage(text));
        }
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<std::int32_t>::max()) {
        throw EConvertError(InvalidIntegerMessage(text));
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace lumeno
