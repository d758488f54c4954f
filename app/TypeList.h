#pragma once
// `--list-types`: every component and settings asset type the game knows, by the name the data
// files use, with its saved fields (name and kind) and its run-time fields, as the field
// reflection lists them.
#include <ostream>

namespace fc::app {

void PrintTypeList(std::ostream& out);

}  // namespace fc::app
