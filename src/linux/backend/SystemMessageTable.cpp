/*
 * Looks a status code up in a fixed table by linear search and returns its text, or an empty
 * string when the code is not listed, as with the kWBEM_E_ codes.
 */
#include "backend/SystemMessageTable.h"

#include "display/Automation.h"

namespace lumeno::linux_backend {

namespace {

struct Entry {
    HResult code;
    const char* text;
};

// Every text ends in \r\n and only some have a full stop; callers get them exactly so.
constexpr Entry kEntries[] = {
    {kE_FAIL, "Unspecified error\r\n"},
    {kE_NOINTERFACE, "No such interface supported\r\n"},
    {kE_ACCESSDENIED, "Access is denied.\r\n"},
    {kDISP_E_UNKNOWNNAME, "Unknown name.\r\n"},
    {kDISP_E_EXCEPTION, "Exception occurred.\r\n"},
    {kDISP_E_MEMBERNOTFOUND, "Member not found.\r\n"},
    {kDISP_E_TYPEMISMATCH, "Type mismatch.\r\n"},
    {kDISP_E_BADPARAMCOUNT, "Invalid number of parameters.\r\n"},
    {kREGDB_E_CLASSNOTREG, "Class not registered\r\n"},
    {kCO_E_CLASSSTRING, "Invalid class string\r\n"},
};

}  // namespace

std::string SystemMessageText(HResult code) {
    for (const Entry& entry : kEntries) {
        if (entry.code == code) {
            return entry.text;
        }
    }
    return "";
}

}  // namespace lumeno::linux_backend
