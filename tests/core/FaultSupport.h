#pragma once
// Reading a fault in a test: a thrown file fault's kind, and the line the terminal tool words a
// fault as.

#include <string>
#include <variant>

#include "ErrorText.h"
#include "files/IOError.h"
#include "table/LevelCheck.h"

namespace kvorlan::test {

// The fault of kind TKind that `raised` carries; a fault of another kind is thrown on, as a catch
// of that kind alone would let it pass.
template <class TKind>
const TKind& FaultOf(const TIOError& raised) {
    if (const TKind* fault = std::get_if<TKind>(&raised.Fault())) return *fault;
    throw raised;
}

// True when `act` throws a file fault of kind TKind; any other fault or exception is thrown on.
template <class TKind, class TAct>
bool ThrowsFault(TAct act) {
    try {
        act();
    } catch (const TIOError& raised) {
        FaultOf<TKind>(raised);
        return true;
    }
    return false;
}

// What the terminal tool says of `raised`.
inline std::string Said(const TIOError& raised) { return cli::FaultText(raised.Fault()); }

// What the terminal tool says of the level check's `verdict`; "" when it is sound.
inline std::string Said(const TLevelVerdict& verdict) { return verdict.Sound() ? "" : cli::LevelFaultText(verdict); }

}  // namespace kvorlan::test
