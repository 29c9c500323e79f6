#include "ParsedArgs.h"

#include <stdexcept>

namespace kvorlan::cli {

std::string TParsedArgs::Text(const std::string& name, const std::string& fallback) const {
    const auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second;
}

std::int64_t TParsedArgs::Number(const std::string& name, std::int64_t fallback) const {
    const auto it = values_.find(name);
    if (it == values_.end()) return fallback;
    // The parser hands on checked numbers in their plain form; anything else is the program's fault.
    std::size_t used = 0;
    const long long value = std::stoll(it->second, &used, 10);
    if (used != it->second.size()) throw std::logic_error(name + " reached its handler unchecked");
    return value;
}

}  // namespace kvorlan::cli
