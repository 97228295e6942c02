#pragma once
#include <cstdint>

namespace platform {

// Receiver of synchronous window messages. Send returns once the receiver has handled
// the message, whichever thread it is called from; the receiver decides how it gets
// onto its own thread.
class MessageTarget {
public:
    virtual ~MessageTarget() = default;
    virtual intptr_t Send(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
};

}  // namespace platform
