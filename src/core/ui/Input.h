#pragma once

#include <cstdint>
#include <functional>

namespace lumeno {

enum class MouseButton { Left, Right, Middle };

// The shift keys and mouse buttons held (TShiftState).
struct ShiftState {
    bool shift = false;
    bool alt = false;
    bool ctrl = false;
    bool left = false;
    bool right = false;
    bool middle = false;
    bool AnyModifier() const { return shift || alt || ctrl; }
    friend bool operator==(const ShiftState&, const ShiftState&) = default;
};

class Keyboard {
  public:
    virtual ~Keyboard() = default;
    // Shift, Alt and Ctrl as held now (GetKeyState / GetKeyboardState).
    virtual ShiftState KeyboardShiftState() = 0;
};

// A one-shot-or-repeating window timer on the GUI thread: after Start it calls onElapsed every
// interval until Stop. Start again replaces the interval and the callback.
class Timer {
  public:
    virtual ~Timer() = default;
    virtual void Start(std::uint32_t intervalMs, std::function<void()> onElapsed) = 0;
    virtual void Stop() = 0;
};

}  // namespace lumeno
