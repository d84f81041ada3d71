#pragma once

#include "controllers/TroverInterface.h"

namespace vex {

/// A TroverInterface for one query of the library's own. No client sees it, so it closes what a failure leaves open.
class BriefInterface final : public TroverInterface {
public:
    BriefInterface() { closeLeftovers(); }
    BriefInterface(const BriefInterface&) = delete;
    BriefInterface& operator=(const BriefInterface&) = delete;
    ~BriefInterface() override { closeLeftovers(); }

private:
    void closeLeftovers()
    {
        if (GetHandle())
            CloseChannel();
    }
};

} // namespace vex
