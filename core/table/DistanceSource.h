#pragma once
// Where the advisor and the checks read distances from, and the packed store as such a source.

#include <cstdint>

#include "table/Store.h"

namespace kvorlan {

// Where the advisor reads distances from: the packed store, or a database file read in place.
class TDistanceSource {
public:
    virtual ~TDistanceSource() = default;
    // The stored distance of position `index` (0..31 in the packed store).
    virtual std::uint8_t Distance(std::int32_t index) const = 0;
};

// The packed store read as a distance source, as the window reads it.
class THufSource final : public TDistanceSource {
public:
    explicit THufSource(const THuf& store) : store_(store) {}
    std::uint8_t Distance(std::int32_t index) const override { return HufGet(store_, index); }

private:
    const THuf& store_;
};

}  // namespace kvorlan
