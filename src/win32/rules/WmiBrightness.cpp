#include "rules/WmiBrightness.h"

#include <functional>
#include <optional>
#include <utility>

#include "rules/LateBinding.h"

namespace lumeno::win32 {

namespace {

// Runs handle on every WmiMonitorBrightness instance. Any status but S_OK from Next ends the
// enumeration. Members are declared in the order they are obtained, so everything is released
// in reverse order on every path.
void ForEachBrightnessInstance(ComRuntime& com, const std::function<void(Dispatch&)>& handle) {
    WmiConnection connection = ConnectToWmi(com);
    std::vector<Variant> args;
    args.push_back(Variant::Str(kBrightnessQuery));
    args.push_back(Variant::Str("WQL"));
    args.push_back(Variant::I4(kWbemFlagForwardOnly));
    Variant objectSet =
        CallMethod(com, AsObject(connection.services), "ExecQuery", std::move(args));
    Variant newEnum = GetProperty(com, AsObject(objectSet), "_NewEnum");
    std::unique_ptr<EnumVariant> enumerator;
    const HResult queried = AsObject(newEnum).QueryEnumVariant(enumerator);
    if (queried < 0 || !enumerator) {
        const HResult status = queried < 0 ? queried : kE_NOINTERFACE;
        throw EOleSysError(SystemText(com, status), status);
    }
    for (;;) {
        Variant element;
        if (enumerator->Next(element) != kS_OK) {
            break;
        }
        handle(AsObject(element));
    }
}

}  // namespace

WmiConnection ConnectToWmi(ComRuntime& com) {
    WmiConnection connection;
    connection.locator = CreateOleObject(com, kLocatorProgId);
    std::vector<Variant> args;
    args.push_back(Variant::Str("localhost"));
    args.push_back(Variant::Str("root\\WMI"));
    args.push_back(Variant::Str(""));
    args.push_back(Variant::Str(""));
    connection.services = CallMethod(com, *connection.locator, "ConnectServer", std::move(args));
    return connection;
}

std::int32_t GetBrightness(ComRuntime& com) {
    std::optional<std::int32_t> level;
    ForEachBrightnessInstance(com, [&](Dispatch& instance) {
        level = StrToInt(VariantToText(GetProperty(com, instance, "CurrentBrightness")));
    });
    if (!level) {
        throw ENoBrightnessInstance();
    }
    return *level;
}

std::string GetMonitorInstanceName(ComRuntime& com) {
    std::string name;
    ForEachBrightnessInstance(com, [&](Dispatch& instance) {
        name = EscapeBackslashes(VariantToText(GetProperty(com, instance, "InstanceName")));
    });
    return name;
}

void SetBrightness(ComRuntime& com, std::int32_t level) {
    const std::string name = GetMonitorInstanceName(com);
    SetBrightnessForPath(com, MethodsObjectPath(name), level);
}

void SetBrightnessForPath(ComRuntime& com, const std::string& path, std::int32_t level) {
    WmiConnection connection = ConnectToWmi(com);
    std::vector<Variant> getArgs;
    getArgs.push_back(Variant::Str(path));
    Variant methods = CallMethod(com, AsObject(connection.services), "Get", std::move(getArgs));
    std::int32_t levelCopy = level;  // passed by reference, so the call gets its own copy
    std::vector<Variant> args;
    args.push_back(Variant::I4(0));
    args.push_back(Variant::RefI4(levelCopy));
    CallMethod(com, AsObject(methods), "WmiSetBrightness", std::move(args));
}

std::string MethodsObjectPath(const std::string& escapedInstanceName) {
    return std::string(kMethodsPathPrefix) + escapedInstanceName + "\"";
}

void WmiBrightnessSource::StartWatching(std::function<void(std::int32_t level)> onChanged) {
    watch_.reset();
    try {
        watch_ = std::make_unique<BrightnessEventSubscription>(com_, std::move(onChanged));
    } catch (const Exception&) {
        // No sink (Wine registers none) or a query WMI refuses: the panel works as before,
        // reading when shown and activated, and there is nothing to tell the user.
    }
}

void WmiBrightnessSource::StopWatching() {
    watch_.reset();
}

std::string EscapeBackslashes(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        escaped += c;
        if (c == '\\') {
            escaped += '\\';
        }
    }
    return escaped;
}

}  // namespace lumeno::win32
