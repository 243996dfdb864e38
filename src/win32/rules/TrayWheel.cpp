#include "rules/TrayWheel.h"

#include <algorithm>

namespace lumeno::win32 {

namespace {

Rect At(Point p) {
    return {p.x, p.y, p.x + 1, p.y + 1};
}

Rect Around(const Rect& r, Point p) {
    return {std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x + 1),
            std::max(r.bottom, p.y + 1)};
}

bool FitsIn(const Rect& r, Size size) {
    return r.Width() <= size.width && r.Height() <= size.height;
}

}  // namespace

TrayWheel::TrayWheel(TrayWheelPlatform& platform, Timer& idleTimer, Size largestIcon)
    : platform_(platform), idleTimer_(idleTimer), largestIcon_(largestIcon) {}

TrayWheel::~TrayWheel() {
    if (holding_) {
        Release();
    }
}

void TrayWheel::PointerOverIcon(Point point) {
    if (!holding_) {
        holding_ = true;
        shellRect_ = ShellRectHolding(point);
        seen_ = At(point);
        platform_.HoldHook();
    } else {
        if (shellRect_ && !shellRect_->Contains(point)) {
            shellRect_ = ShellRectHolding(point);  // the icon moved since it was asked
        }
        // Points that cannot all lie on one icon mean the icon moved: start again from here.
        const Rect wider = Around(seen_, point);
        seen_ = FitsIn(wider, largestIcon_) ? wider : At(point);
    }
    RestartIdle();
}

void TrayWheel::HookMoved(Point point) {
    if (holding_ && SurelyOff(point)) {
        Release();
    }
}

void TrayWheel::HookWheel(Point point, std::int32_t delta) {
    if (!holding_) {
        return;
    }
    if (!OnIcon(point)) {
        if (SurelyOff(point)) {
            Release();
        }
        return;
    }
    // Parts of a notch add up; turning back starts afresh.
    if ((pendingDelta_ > 0 && delta < 0) || (pendingDelta_ < 0 && delta > 0)) {
        pendingDelta_ = 0;
    }
    pendingDelta_ += delta;
    const std::int32_t notches = pendingDelta_ / kWheelDelta;
    pendingDelta_ -= notches * kWheelDelta;
    RestartIdle();
    if (notches != 0 && onTurned) {
        onTurned(notches);
    }
}

std::optional<Rect> TrayWheel::ShellRectHolding(Point point) {
    const std::optional<Rect> rect = platform_.IconRect();
    // A rectangle that misses the point the icon itself reported is not where the icon is (an
    // icon in the overflow area, another scale's coordinates): the reports decide instead.
    return rect && rect->Contains(point) ? rect : std::nullopt;
}

bool TrayWheel::OnIcon(Point point) const {
    return shellRect_ ? shellRect_->Contains(point) : seen_.Contains(point);
}

bool TrayWheel::SurelyOff(Point point) const {
    return shellRect_ ? !shellRect_->Contains(point) : !FitsIn(Around(seen_, point), largestIcon_);
}

void TrayWheel::Release() {
    holding_ = false;
    idleTimer_.Stop();
    platform_.ReleaseHook();
    shellRect_.reset();
    seen_ = {};
    pendingDelta_ = 0;
}

void TrayWheel::RestartIdle() {
    idleTimer_.Start(kWheelIdleMs, [this] { Release(); });
}

}  // namespace lumeno::win32
