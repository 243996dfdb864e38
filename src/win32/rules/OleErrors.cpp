/*
 * Words the messages of automation errors through a chain of fallbacks. ExceptionReportMessage
 * prefers the given description, then SystemText tries the system's message, then the code in hex.
 * Both trim first, so a text of nothing but blanks and full stops counts as missing.
 */
#include "rules/OleErrors.h"

#include "app/HexText.h"

namespace lumeno::win32 {

EVariantTypeCastError::EVariantTypeCastError(const std::string& fromType, const std::string& toType)
    : Exception("Could not convert variant of type (" + fromType + ") into type (" + toType + ")") {
}

std::string MethodNotSupportedMessage(const std::string& member) {
    std::string message = "Method '";
    message.append(member).append("' not supported by automation object");
    return message;
}

std::string TrimTrailingPunctuation(std::string text) {
    // The cast keeps bytes of 128 and above, negative where char is signed, from comparing as 32
    // or below and being stripped.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) <= 32 || text.back() == '.')) {
        text.pop_back();
    }
    return text;
}

std::string SystemText(SystemMessages& messages, HResult code) {
    std::string text = messages.Message(code);
    // Cut before trimming, so blanks or full stops left at the cut go too.
    if (text.size() > 256) {
        text.resize(256);
    }
    text = TrimTrailingPunctuation(std::move(text));
    if (text.empty()) {
        text = "OLE error " + HexText(static_cast<std::uint32_t>(code), 8);
    }
    return text;
}

std::string ExceptionReportMessage(SystemMessages& messages, const std::string& description,
                                   HResult errorCode) {
    std::string text = TrimTrailingPunctuation(description);
    return text.empty() ? SystemText(messages, errorCode) : text;
}

}  // namespace lumeno::win32
