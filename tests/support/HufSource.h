#pragma once
// The advisor reading the packed store directly, as the window's advice does, for comparing the
// window's answers with the terminal tool's.

#include "Advice.h"
#include "Store.h"

namespace kvorlan {

class THufSource final : public TDistanceSource {
public:
    explicit THufSource(const THuf& store) : store_(store) {}
    std::uint8_t Distance(std::int32_t index) const override { return HufGet(store_, index); }

private:
    const THuf& store_;
};

}  // namespace kvorlan
