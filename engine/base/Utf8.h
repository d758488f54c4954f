#pragma once
// Text that goes into a data file must be UTF-8: JSON holds nothing else.
#include <string>
#include <string_view>

namespace fc {

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing past
// U+10FFFF.
bool IsUtf8(std::string_view text);

// The text with every byte that is not part of well-formed UTF-8, and every control byte,
// written as \xNN, so that it fits one line of a message.
std::string PrintableUtf8(std::string_view text);

}  // namespace fc
