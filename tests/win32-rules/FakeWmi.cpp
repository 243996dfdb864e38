#include "FakeWmi.h"

#include <algorithm>

namespace lumeno::win32::testing {

namespace {

enum class Kind { Locator, Services, ObjectSet, EnumSource, Instance, Methods };

std::string ArgText(const Variant& v) {
    switch (v.type) {
        case VarType::Text:
            return v.text;
        case VarType::Integer:
            return std::to_string(v.integer);
        case VarType::I4Ref:
            // Appended: GCC 12 warns falsely (-Wrestrict) on "literal" + string at -O3.
            return std::string("&").append(std::to_string(*v.ref));
        default:
            return "?";
    }
}

class Counted {
  public:
    explicit Counted(FakeWmi& wmi) : wmi_(wmi) { ++wmi_.liveObjects; }
    ~Counted() { --wmi_.liveObjects; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

  protected:
    FakeWmi& wmi_;
};

class FakeEnum : public EnumVariant, Counted {
  public:
    explicit FakeEnum(FakeWmi& wmi);
    HResult Next(Variant& element) override;

  private:
    std::size_t index_ = 0;
};

class FakeObject : public Dispatch, Counted {
  public:
    FakeObject(FakeWmi& wmi, Kind kind, std::size_t panel = 0)
        : Counted(wmi), kind_(kind), panel_(panel) {}

    HResult GetIDsOfNames(std::string_view name, std::int32_t& dispId) override {
        const std::string member(name);
        if (auto it = wmi_.lookupFailures.find(member); it != wmi_.lookupFailures.end()) {
            return it->second;
        }
        const std::vector<std::string> known = Members();
        const auto at = std::find(known.begin(), known.end(), member);
        if (at == known.end()) {
            return kDISP_E_UNKNOWNNAME;
        }
        dispId = static_cast<std::int32_t>(at - known.begin()) + 1;
        return kS_OK;
    }

    HResult Invoke(std::int32_t dispId, std::uint16_t flags, std::vector<Variant>& args,
                   Variant* result, ExcepInfo& excepInfo) override {
        const std::string member = Members().at(static_cast<std::size_t>(dispId - 1));
        std::string line = member;
        if (!args.empty()) {
            line += "(";
            for (std::size_t i = 0; i < args.size(); ++i) {
                line.append(i ? "," : "").append(ArgText(args[i]));
            }
            line += ")";
        }
        wmi_.calls.push_back(line);
        wmi_.invokeFlags.push_back(flags);
        if (auto it = wmi_.invokeFailures.find(member); it != wmi_.invokeFailures.end()) {
            excepInfo = it->second.excepInfo;
            return it->second.status;
        }
        *result = Answer(member, args);
        return kS_OK;
    }

    HResult QueryEnumVariant(std::unique_ptr<EnumVariant>& out) override {
        if (kind_ != Kind::EnumSource) {
            return kE_NOINTERFACE;
        }
        if (wmi_.queryEnumStatus != kS_OK) {
            return wmi_.queryEnumStatus;
        }
        out = std::make_unique<FakeEnum>(wmi_);
        return kS_OK;
    }

  private:
    std::vector<std::string> Members() const {
        switch (kind_) {
            case Kind::Locator:
                return {"ConnectServer"};
            case Kind::Services:
                return {"ExecQuery", "Get"};
            case Kind::ObjectSet:
                return {"_NewEnum", "Count"};
            case Kind::EnumSource:
                return {};
            case Kind::Instance:
                return {"CurrentBrightness", "InstanceName"};
            case Kind::Methods:
                return {"WmiSetBrightness", "InstanceName"};
        }
        return {};
    }

    Variant Answer(const std::string& member, std::vector<Variant>& args) {
        if (member == "ConnectServer") {
            return Variant::Obj(std::make_unique<FakeObject>(wmi_, Kind::Services));
        }
        if (member == "ExecQuery") {
            return Variant::Obj(std::make_unique<FakeObject>(wmi_, Kind::ObjectSet));
        }
        if (member == "_NewEnum") {
            return Variant::Obj(std::make_unique<FakeObject>(wmi_, Kind::EnumSource));
        }
        if (member == "Get") {
            wmi_.setPaths.push_back(args.at(0).text);
            return Variant::Obj(std::make_unique<FakeObject>(wmi_, Kind::Methods));
        }
        if (member == "WmiSetBrightness") {
            wmi_.setLevels.push_back(*args.at(1).ref);
            return Variant();
        }
        const FakePanel& panel = wmi_.panels.at(panel_);
        if (member == "InstanceName") {
            return Variant::Str(panel.instanceName);
        }
        if (const auto* level = std::get_if<std::int32_t>(&panel.currentBrightness)) {
            return Variant::I4(*level);
        }
        if (const auto* text = std::get_if<std::string>(&panel.currentBrightness)) {
            return Variant::Str(*text);
        }
        return Variant::Null();
    }

    Kind kind_;
    std::size_t panel_;
};

FakeEnum::FakeEnum(FakeWmi& wmi) : Counted(wmi) {}

HResult FakeEnum::Next(Variant& element) {
    wmi_.calls.push_back("Next");
    if (wmi_.nextFailsAfter && index_ >= *wmi_.nextFailsAfter) {
        return kE_FAIL;
    }
    if (index_ >= wmi_.panels.size()) {
        return kS_FALSE;
    }
    element = Variant::Obj(std::make_unique<FakeObject>(wmi_, Kind::Instance, index_++));
    return kS_OK;
}

}  // namespace

HResult FakeWmi::CLSIDFromProgID(std::string_view progId, ClassId& clsid) {
    if (progId != "WbemScripting.SWbemLocator") {
        return kCO_E_CLASSSTRING;
    }
    clsid.fill(0x42);
    return progIdStatus;
}

HResult FakeWmi::CoCreateInstance(const ClassId& clsid, std::uint32_t clsContext,
                                  std::unique_ptr<Dispatch>& out) {
    calls.push_back(std::string("Create(").append(std::to_string(clsContext)).append(")"));
    if (createStatus != kS_OK || clsid[0] != 0x42) {
        return createStatus;
    }
    out = std::make_unique<FakeObject>(*this, Kind::Locator);
    return kS_OK;
}

std::string FakeWmi::Message(HResult code) {
    auto it = systemMessages.find(code);
    return it == systemMessages.end() ? std::string() : it->second;
}

std::size_t FakeWmi::CountCalls(const std::string& prefix) const {
    return static_cast<std::size_t>(std::count_if(
        calls.begin(), calls.end(), [&](const auto& c) { return c.rfind(prefix, 0) == 0; }));
}

}  // namespace lumeno::win32::testing
