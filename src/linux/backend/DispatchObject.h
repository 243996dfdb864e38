#pragma once

// A late-bound object with a fixed list of member names, looked up without regard to case as
// automation does.

#include <initializer_list>
#include <string>
#include <vector>

#include "display/Automation.h"

namespace lumeno::linux_backend {

class DispatchObject : public Dispatch {
  public:
    explicit DispatchObject(std::initializer_list<const char*> members);

    HResult GetIDsOfNames(std::string_view name, std::int32_t& dispId) final;
    HResult Invoke(std::int32_t dispId, std::uint16_t flags, std::vector<Variant>& args,
                   Variant* result, ExcepInfo& excepInfo) final;
    HResult QueryEnumVariant(std::unique_ptr<EnumVariant>& out) override;

  protected:
    // member: index into the list given to the constructor.
    virtual HResult InvokeMember(std::size_t member, std::vector<Variant>& args, Variant& result,
                                 ExcepInfo& excepInfo) = 0;

    // Fills in an exception report and returns DISP_E_EXCEPTION.
    static HResult Raise(ExcepInfo& excepInfo, HResult scode, std::string description);

  private:
    std::vector<std::string> members_;
};

// A text argument; an empty value counts as empty text.
bool TextArg(const Variant& value, std::string& text);
// An integer argument, by value or by reference.
bool IntegerArg(const Variant& value, std::int64_t& integer);

}  // namespace lumeno::linux_backend
