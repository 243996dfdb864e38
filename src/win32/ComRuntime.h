#pragma once

// The automation seam over COM: object creation, IDispatch calls by name, IEnumVARIANT, events
// and the system's message texts.

#include "Win32Api.h"

#include <memory>

#include "ComEvents.h"
#include "ComHandles.h"
#include "rules/Automation.h"

namespace lumeno::win32 {

// An automation object: an IDispatch, or an object that only answers IUnknown (such as what
// _NewEnum returns), whose calls by name then fail with E_NOINTERFACE.
class ComDispatch : public Dispatch {
  public:
    explicit ComDispatch(ComPtr<IDispatch> dispatch) : dispatch_(std::move(dispatch)) {}
    explicit ComDispatch(ComPtr<IUnknown> unknown) : unknown_(std::move(unknown)) {}

    HResult GetIDsOfNames(std::string_view name, std::int32_t& dispId) override;
    HResult Invoke(std::int32_t dispId, std::uint16_t flags, std::vector<Variant>& args,
                   Variant* result, ExcepInfo& excepInfo) override;
    HResult QueryEnumVariant(std::unique_ptr<EnumVariant>& out) override;

    IDispatch* Get() const { return dispatch_.Get(); }

  private:
    IUnknown* Unknown() const;

    ComPtr<IDispatch> dispatch_;
    ComPtr<IUnknown> unknown_;
};

class ComEnumVariant : public EnumVariant {
  public:
    explicit ComEnumVariant(ComPtr<IEnumVARIANT> enumerator) : enumerator_(std::move(enumerator)) {}
    HResult Next(Variant& element) override;

  private:
    ComPtr<IEnumVARIANT> enumerator_;
};

class ComRuntimeWin32 : public ComRuntime {
  public:
    // How events enter the program (see ComEvents.h); set once the form exists.
    void SetEventEntry(EventEntry entry) { eventEntry_ = std::move(entry); }

    HResult CLSIDFromProgID(std::string_view progId, ClassId& clsid) override;
    HResult CoCreateInstance(const ClassId& clsid, std::uint32_t clsContext,
                             std::unique_ptr<Dispatch>& out) override;
    HResult Advise(Dispatch& source, const InterfaceId& events, EventHandler handler,
                   std::unique_ptr<EventConnection>& out) override;
    std::string Message(HResult code) override;

  private:
    EventEntry eventEntry_;
};

// A new object holding its own reference to dispatch.
std::unique_ptr<Dispatch> WrapDispatch(IDispatch* dispatch);
// A new object holding its own reference: the object's IDispatch when it has one.
std::unique_ptr<Dispatch> WrapUnknown(IUnknown* unknown);
// The COM pointer behind an object of this backend; null for anything else.
IDispatch* DispatchOf(Dispatch* object);

// An exception report's error code: scode, or the code formed from wCode when scode is 0.
HResult ExceptionCode(const EXCEPINFO& info);

}  // namespace lumeno::win32
