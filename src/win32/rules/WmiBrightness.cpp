#include "rules/WmiBrightness.h"

#include <functional>
#include <optional>
#include <utility>

#include "rules/LateBinding.h"

namespace lumeno::win32 {

namespace {

// Runs handle on every WmiMonitorBrightness instance, over the connection given. Any status
// but S_OK from Next ends the enumeration. Members are declared in the order they are
// obtained, so everything is released in reverse order on every path.
void ForEachBrightnessInstance(ComRuntime& com, Variant& services,
                               const std::function<void(Dispatch&)>& handle) {
    std::vector<Variant> args;
    args.push_back(Variant::Str(kBrightnessQuery));
    args.push_back(Variant::Str("WQL"));
    args.push_back(Variant::I4(kWbemFlagForwardOnly));
    Variant objectSet = CallMethod(com, AsObject(services), "ExecQuery", std::move(args));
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
    WmiConnection connection = ConnectToWmi(com);
    std::optional<std::int32_t> level;
    ForEachBrightnessInstance(com, connection.services, [&](Dispatch& instance) {
        level = StrToInt(VariantToText(GetProperty(com, instance, "CurrentBrightness")));
    });
    if (!level) {
        throw ENoBrightnessInstance();
    }
    return *level;
}

std::string LastInstanceName(ComRuntime& com, Variant& services) {
    std::string name;
    ForEachBrightnessInstance(com, services, [&](Dispatch& instance) {
        name = VariantToText(GetProperty(com, instance, "InstanceName"));
    });
    return name;
}

std::string GetMonitorInstanceName(ComRuntime& com) {
    WmiConnection connection = ConnectToWmi(com);
    return EscapeBackslashes(LastInstanceName(com, connection.services));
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

void WmiBrightnessSource::WriteLevel(std::int32_t level) {
    if (!watch_) {
        SetBrightness(com_, level);
        return;
    }
    echoes_.Writing(level);
    try {
        SetBrightness(com_, level);
    } catch (...) {
        echoes_.WriteFailed(level);
        throw;
    }
}

void WmiBrightnessSource::StartWatching(std::function<void(std::int32_t level)> onChanged) {
    StopWatching();
    const std::uint64_t request = watchRequests_;
    std::unique_ptr<BrightnessEventSubscription> made;
    try {
        made = std::make_unique<BrightnessEventSubscription>(
            com_, [this, onChanged = std::move(onChanged)](std::int32_t level) {
                if (!echoes_.Echoes(level)) {
                    onChanged(level);
                }
            });
    } catch (const Exception&) {
        // No sink (Wine registers none), a query WMI refuses or no instance: the panel works
        // as before, reading when shown and activated, and there is nothing to tell the user.
        return;
    }
    // Setting up calls out to WMI, and the program handles its messages while it waits: a stop
    // or a new start meanwhile (the panel hidden, perhaps shown again) leaves this one unwanted.
    if (request == watchRequests_) {
        watch_ = std::move(made);
    }
}

void WmiBrightnessSource::StopWatching() {
    ++watchRequests_;
    echoes_.Clear();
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
