#include "backend/KernelBacklightChanges.h"

#include "backend/Uevent.h"

namespace lumeno::linux_backend {

KernelBacklightChanges::KernelBacklightChanges(
    std::function<void(const std::function<void()>&)> entry, std::function<UeventSocket()> open)
    : entry_(std::move(entry)), open_(std::move(open)) {}

KernelBacklightChanges::~KernelBacklightChanges() = default;

void KernelBacklightChanges::Start(std::function<void()> onChange) {
    onChange_ = std::move(onChange);
    if (!socket_) {
        socket_ = open_();
        if (socket_) {
            notifier_ = std::make_unique<QSocketNotifier>(socket_.Fd(), QSocketNotifier::Read);
            QObject::connect(notifier_.get(), &QSocketNotifier::activated,
                             [this] { entry_([this] { Received(); }); });
        }
    } else if (notifier_) {
        socket_.Drain();  // what came while stopped is older than the read that follows a start
        notifier_->setEnabled(true);
    }
    if (!resume_) {
        resume_ = std::make_unique<ResumeSignal>([this] { entry_([this] { Report(); }); });
    }
}

void KernelBacklightChanges::Stop() {
    // Kept, only disabled: Stop may come from inside their own callbacks, where deleting them
    // is not safe.
    if (notifier_) {
        notifier_->setEnabled(false);
    }
    onChange_ = nullptr;
}

void KernelBacklightChanges::Received() {
    if (!onChange_) {
        return;
    }
    // Everything waiting at once, so that a burst (a key held down) costs one read.
    const UeventSocket::Batch batch = socket_.Drain();
    bool concerned = batch.overflowed;  // one of those dropped may have been ours
    for (const std::string& datagram : batch.datagrams) {
        const std::optional<Uevent> event = ParseUevent(datagram);
        concerned = concerned || (event && ConcernsBacklight(*event));
    }
    if (concerned) {
        Report();
    }
}

void KernelBacklightChanges::Report() {
    if (onChange_) {
        onChange_();
    }
}

}  // namespace lumeno::linux_backend
