#pragma once

// The panel's controls as its handlers see them; each backend draws its own.

#include <cstdint>
#include <string>

#include "taskbar/PositionRelative.h"

namespace lumeno {

class Slider {
  public:
    virtual ~Slider() = default;
    virtual std::int32_t Position() const = 0;
    // Clamped to Min..Max; raises no change event.
    virtual void SetPosition(std::int32_t position) = 0;
    virtual std::int32_t Min() const = 0;
    virtual std::int32_t Max() const = 0;
};

class Button {
  public:
    virtual ~Button() = default;
    // A disabled button ignores the pointer and clicks.
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
};

class Label {
  public:
    virtual ~Label() = default;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual std::string Caption() const = 0;
};

// A label whose tooltip (hint) is part of its meaning: the About window's link.
class LinkLabel : public Label {
  public:
    virtual void SetHint(const std::string& hint) = 0;
    virtual std::string Hint() const = 0;
};

// The panel's window.
class PanelWindow : public FormGeometry {
  public:
    virtual bool Visible() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // SetForegroundWindow on the panel's window.
    virtual void BringToForeground() = 0;
};

class TrayHint {
  public:
    virtual ~TrayHint() = default;
    virtual void SetHint(const std::string& hint) = 0;
    virtual const std::string& Hint() const = 0;
};

}  // namespace lumeno
