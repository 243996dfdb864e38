#pragma once

// logind's Manager.PrepareForSleep on the system bus (DBUS_SYSTEM_BUS_ADDRESS honoured): calls
// onResume after each wake-up, the signal with false. Only the owner of org.freedesktop.login1
// is listened to. Nothing happens without a system bus.

#include <QObject>
#include <functional>

namespace lumeno::linux_backend {

class ResumeSignal final : public QObject {
    Q_OBJECT

  public:
    explicit ResumeSignal(std::function<void()> onResume);
    ~ResumeSignal() override;
    ResumeSignal(const ResumeSignal&) = delete;
    ResumeSignal& operator=(const ResumeSignal&) = delete;

  private Q_SLOTS:
    void PrepareForSleep(bool sleeping);

  private:
    std::function<void()> onResume_;
    bool subscribed_ = false;
};

}  // namespace lumeno::linux_backend
