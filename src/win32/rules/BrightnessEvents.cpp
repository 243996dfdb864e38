#include "rules/BrightnessEvents.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "app/Errors.h"
#include "rules/LateBinding.h"
#include "rules/WmiBrightness.h"

namespace lumeno::win32 {

namespace {

// Instance names are device paths, which Windows compares without regard to case.
bool SameInstance(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

BrightnessEventSubscription::BrightnessEventSubscription(ComRuntime& com,
                                                         std::function<void(std::int32_t)> onLevel)
    : com_(com) {
    // Connected before the query starts, so that no event goes by unheard.
    sink_ = CreateOleObject(com_, kSinkProgId);
    EventHandler handler = [this, onLevel = std::move(onLevel)](std::int32_t dispId,
                                                                std::vector<Variant>& args) {
        if (dispId != kOnObjectReady || args.empty()) {
            return;  // OnCompleted, OnProgress: nothing the panel shows
        }
        std::int32_t level = 0;
        try {
            Dispatch& event = AsObject(args[0]);
            // Until the instance is known (it is learnt just after the query starts), no event
            // is taken: the panel reads the level once it is shown.
            if (instance_.empty() ||
                !SameInstance(VariantToText(GetProperty(com_, event, "InstanceName")), instance_)) {
                return;  // another display's, such as the idle one of hybrid graphics
            }
            level = StrToInt(VariantToText(GetProperty(com_, event, "Brightness")));
        } catch (const Exception&) {
            return;  // an event that cannot be read changes nothing; the next read tells
        }
        onLevel(level);
    };
    const HResult advised = com_.Advise(*sink_, kSinkEventsId, std::move(handler), events_);
    if (advised < 0 || !events_) {
        const HResult status = advised < 0 ? advised : kE_NOINTERFACE;
        throw EOleSysError(SystemText(com_, status), status);
    }
    WmiConnection connection = ConnectToWmi(com_);
    locator_ = std::move(connection.locator);
    services_ = std::move(connection.services);
    std::vector<Variant> query;
    query.push_back(Variant::ObjRef(*sink_));
    query.push_back(Variant::Str(kBrightnessEventQuery));
    query.push_back(Variant::Str("WQL"));
    CallMethod(com_, AsObject(services_), "ExecNotificationQueryAsync", std::move(query));
    // The instance the reads and writes use: the last one enumerated, as they find it.
    try {
        instance_ = LastInstanceName(com_, services_);
    } catch (const Exception&) {
        Cancel();
        throw;
    }
    if (instance_.empty()) {
        Cancel();
        throw ENoBrightnessInstance();
    }
}

BrightnessEventSubscription::~BrightnessEventSubscription() {
    Cancel();
}

void BrightnessEventSubscription::Cancel() {
    try {
        CallMethod(com_, *sink_, "Cancel", {});
    } catch (const Exception&) {
        // Nothing to tell the user: the objects go below all the same.
    }
}

}  // namespace lumeno::win32
