#pragma once

// One running instance per user session.

namespace lumeno {

class InstanceGuard {
  public:
    virtual ~InstanceGuard() = default;
    // True when no other instance holds the guard: this process then holds it until the guard
    // is destroyed or the process ends, however it ends. False when another instance holds it.
    // Atomic between processes starting at the same moment. Raises an Exception when it can
    // tell neither.
    virtual bool Acquire() = 0;
};

}  // namespace lumeno
