#pragma once

// Runs a function when the scope ends, also when an error leaves it on its way to the central
// error report: what must follow every event (redrawing) then still happens.

#include <utility>

namespace lumeno::win32 {

template <class Function>
class AtScopeExit {
  public:
    explicit AtScopeExit(Function function) : function_(std::move(function)) {}
    ~AtScopeExit() { function_(); }
    AtScopeExit(const AtScopeExit&) = delete;
    AtScopeExit& operator=(const AtScopeExit&) = delete;

  private:
    Function function_;
};

}  // namespace lumeno::win32
