/*
 * Raises the program's own errors with the place they came from, and converts decimal text
 * strictly. The Exception constructor keeps its return address for the start-up report; StrToInt
 * raises EConvertError with a message that quotes the whole text.
 */
#include "app/Errors.h"

#include <limits>

namespace lumeno {

namespace {

#if defined(__GNUC__)
#define LUMENO_CALLER_ADDRESS() __builtin_extract_return_addr(__builtin_return_address(0))
#define LUMENO_NOINLINE __attribute__((noinline))
#else
// Without the GCC built-in the address is null, which the start-up report prints as 00000000.
#define LUMENO_CALLER_ADDRESS() nullptr
#define LUMENO_NOINLINE
#endif

}  // namespace

// Not inline: the return address is then the place that raised the error.
LUMENO_NOINLINE Exception::Exception(const std::string& message)
    : std::runtime_error(message), address_(LUMENO_CALLER_ADDRESS()) {}

ENoBrightnessInstance::ENoBrightnessInstance()
    : Exception("No display reports its brightness level") {}

std::string InvalidIntegerMessage(const std::string& text) {
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + string at -O3.
    std::string message = "'";
    message.append(text).append("' is not a valid integer value");
    return message;
}

std::int32_t StrToInt(const std::string& text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // Catches empty text and a lone sign alike.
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
        // One above the maximum passes here so that "-2147483648" can be read. Checking after each
        // digit keeps the 64-bit value from overflowing, however long the text.
        if (value > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) {
            throw EConvertError(InvalidIntegerMessage(text));
        }
    }
    value = negative ? -value : value;
    // Turns down 2147483648 without a minus sign, which the loop let through.
    if (value > std::numeric_limits<std::int32_t>::max()) {
        throw EConvertError(InvalidIntegerMessage(text));
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace lumeno
