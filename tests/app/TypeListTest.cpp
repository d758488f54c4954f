// `--list-types`: every type the data files can name, with its fields and their kinds, so a
// designer can write a scene or a command file without reading the code.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string ListTypes(int& status) {
    std::string out;
    FILE* p = popen((std::string("'") + FC_GAME_BINARY + "' --list-types 2>&1").c_str(), "r");
    char buf[4096];
    for (size_t n; p && (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    status = p ? pclose(p) : -1;
    return out;
}

TEST(TypeList, NamesEveryComponentAndSettingsAssetWithItsFields) {
    int status = 0;
    const std::string out = ListTypes(status);
    EXPECT_EQ(status, 0) << out;
    for (const char* line : {
             "Gate (component)\n",
             "  settings: reference\n",                                   // a reference
             "  operation: one of Add|Multiply|Subtract|Divide|Unset\n",  // an enumeration by its names
             "GateSettings (settings asset)\n",                           // settings assets too
             "  run-time _hasStarted: bool\n",                            // run-time state, marked
             "  grounds: list of reference\n",                            // an empty list says what it holds
         })
        EXPECT_NE(out.find(line), std::string::npos) << line;
}

}  // namespace
