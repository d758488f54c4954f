#pragma once
// The shortest decimal text of a single-precision number that reads back as the very same number
// (0.1f is "0.1", not "0.100000001"). Every build's standard library has what this needs.
#include <string>

namespace fc {

std::string ShortestFloatText(float value);

}  // namespace fc
