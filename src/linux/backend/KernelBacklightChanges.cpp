#include "backend/KernelBacklightChanges.h"

#include "backend/Uevent.h"

namespace lumeno::linux_backend {

KernelBacklightChanges::KernelBacklightChanges(
    std::function<void(const std::function<void()>&)> entry, std::function<UeventSocket()> open)
    : entry_(std::move(entry)), open_(std::move(open)) {}

KernelBacklightChanges::~KernelBacklightChanges() = default;

void KernelBacklightChanges::Start(std::function<void()> onChange) {
    onChange_ = std::move(onChange);
    Listen();
}

void KernelBacklightChanges::WatchConnectors(std::function<void()> onChange) {
    onConnectorsChange_ = std::move(onChange);
    Listen();
}

void KernelBacklightChanges::Listen() {
    if (!socket_) {
        socket_ = open_();
        if (socket_) {
            notifier_ = std::make_unique<QSocketNotifier>(socket_.Fd(), QSocketNotifier::Read);
            QObject::connect(notifier_.get(), &QSocketNotifier::activated,
                             [this] { entry_([this] { Received(); }); });
        }
    } else if (notifier_ && !notifier_->isEnabled()) {
        socket_.Drain();  // what came while stopped is older than the read that follows a start
        notifier_->setEnabled(true);
    }
    if (!resume_) {
        resume_ = std::make_unique<ResumeSignal>([this] { entry_([this] { Resumed(); }); });
    }
}

void KernelBacklightChanges::Stop() {
    // Kept, only disabled: Stop may come from inside their own callbacks, where deleting them
    // is not safe. The connectors, once watched, keep it listening.
    if (notifier_ && !onConnectorsChange_) {
        notifier_->setEnabled(false);
    }
    onChange_ = nullptr;
}

void KernelBacklightChanges::Received() {
    // Everything waiting at once, so that a burst (a key held down) costs one read.
    const UeventSocket::Batch batch = socket_.Drain();
    bool backlight = batch.overflowed;  // one of those dropped may have been ours
    bool connectors = batch.overflowed;
    for (const std::string& datagram : batch.datagrams) {
        const std::optional<Uevent> event = ParseUevent(datagram);
        backlight = backlight || (event && ConcernsBacklight(*event));
        connectors = connectors || (event && ConcernsDisplayConnectors(*event));
    }
    if (backlight) {
        Report();
    }
    if (connectors && onConnectorsChange_) {
        onConnectorsChange_();
    }
}

void KernelBacklightChanges::Report() {
    if (onChange_) {
        onChange_();
    }
}

void KernelBacklightChanges::Resumed() {
    Report();
    if (onConnectorsChange_) {
        onConnectorsChange_();
    }
}

}  // namespace lumeno::linux_backend
