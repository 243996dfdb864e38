#include "rules/BrightnessEvents.h"

#include <utility>
#include <vector>

#include "app/Errors.h"
#include "rules/LateBinding.h"
#include "rules/WmiBrightness.h"

namespace lumeno::win32 {

BrightnessEventSubscription::BrightnessEventSubscription(ComRuntime& com,
                                                         std::function<void(std::int32_t)> onLevel)
    : com_(com) {
    // Connected before the query starts, so that no event goes by unheard.
    sink_ = CreateOleObject(com_, kSinkProgId);
    EventHandler handler = [&com, onLevel = std::move(onLevel)](std::int32_t dispId,
                                                                std::vector<Variant>& args) {
        if (dispId != kOnObjectReady || args.empty()) {
            return;  // OnCompleted, OnProgress: nothing the panel shows
        }
        std::int32_t level = 0;
        try {
            level = StrToInt(VariantToText(GetProperty(com, AsObject(args[0]), "Brightness")));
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
}

BrightnessEventSubscription::~BrightnessEventSubscription() {
    try {
        CallMethod(com_, *sink_, "Cancel", {});
    } catch (const Exception&) {
        // Nothing to tell the user: the objects go below all the same.
    }
}

}  // namespace lumeno::win32
