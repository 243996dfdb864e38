#pragma once

// Work done on the worker thread comes back to the GUI thread through Qt's event queue.

#include <QObject>
#include <functional>

#include "app/GuiThread.h"

namespace lumeno::linux_ui {

class QtGuiThread final : public GuiThread {
  public:
    // entry runs each task inside the error report; it is called on the GUI thread only.
    explicit QtGuiThread(std::function<void(const std::function<void()>&)> entry)
        : entry_(std::move(entry)) {}

    // Tasks still queued when this goes are dropped with their context.
    void Post(std::function<void()> task) override {
        QMetaObject::invokeMethod(
            &context_, [this, task = std::move(task)] { entry_(task); }, Qt::QueuedConnection);
    }

  private:
    std::function<void(const std::function<void()>&)> entry_;
    // Lives on the GUI thread, where the queued calls run.
    QObject context_;
};

}  // namespace lumeno::linux_ui
