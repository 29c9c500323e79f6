#pragma once
// The visitor of a typed error: one lambda per alternative of a std::variant, so that std::visit
// fails to compile when an alternative has no case. A catch-all `auto` lambda would defeat that,
// and the wordings of the errors never use one.

namespace kvorlan {

template <class... TCases>
struct TOverloaded : TCases... {
    using TCases::operator()...;
};
template <class... TCases>
TOverloaded(TCases...) -> TOverloaded<TCases...>;

}  // namespace kvorlan
