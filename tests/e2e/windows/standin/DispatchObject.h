#pragma once

// A late-bound automation object with a fixed list of member names: the common part of every
// object the stand-in hands out. Each member call is logged and may be made to fail through
// the config file.

#include <windows.h>
// after windows.h, which it needs
#include <oaidl.h>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "StandinFiles.h"

namespace standin {

// Text forms used in the call log.
std::string Narrow(const wchar_t* text, int length = -1);
std::string DescribeArgument(const VARIANT& value);
std::string DescribeFlags(WORD flags);

class DispatchObject : public IDispatch {
  public:
    explicit DispatchObject(std::vector<std::pair<std::string, DISPID>> members)
        : members_(std::move(members)) {}
    virtual ~DispatchObject() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* excepInfo, UINT* argErr) override;

  protected:
    // One member call, arguments in natural order. Returns the status and, on success, the
    // text the log shows for the result ("" when there is nothing to show).
    virtual HRESULT Call(const std::string& member, const std::vector<VARIANT*>& args,
                         VARIANT* result, EXCEPINFO* excepInfo, std::string& shown) = 0;
    // Where the line of each call goes: calls.log unless the object says otherwise.
    virtual void Record(const std::string& line) { LogCall(line); }
    // Runs before a call of member is logged.
    virtual void BeforeCall(const std::string& member) { static_cast<void>(member); }

  private:
    std::vector<std::pair<std::string, DISPID>> members_;
    std::atomic<ULONG> references_{1};
};

// Fills an exception report as WMI's scripting objects do and returns DISP_E_EXCEPTION.
HRESULT RaiseException(EXCEPINFO* excepInfo, HRESULT scode, const std::string& description);

// A text result (VT_BSTR).
void SetText(VARIANT* result, const std::string& text);
// A level as WMI reports one, a uint8; a level that is no number stands for a driver
// reporting text, and one beyond a byte comes as a 32-bit integer.
void SetLevel(VARIANT* result, const std::string& level);

// The BSTR or integer in an argument, following a by-reference pointer.
bool ArgumentText(const VARIANT* value, std::string& text);
bool ArgumentInteger(const VARIANT* value, long& number);

}  // namespace standin
