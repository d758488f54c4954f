// Which texts may go into a data file, and how the others are shown in a message.
#include "engine/base/Utf8.h"

#include <gtest/gtest.h>

TEST(Utf8, WellFormedTextIsTakenAndEveryMalformedKindRefused) {
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"Früchte \xC3\xB7 \xE2\x82\xAC \xF0\x9F\x8D\x8E", true},  // ü, ÷, €, an apple
        {"Fr\xFC"
         "chte",
         false},                      // Latin-1
        {"\x80", false},              // a stray continuation byte
        {"\xC3", false},              // cut short
        {"\xC0\xAF", false},          // overlong
        {"\xE0\x80\xAF", false},      // overlong
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
        {"\xFF", false},
    };
    for (const auto& [text, ok] : cases) EXPECT_EQ(fc::IsUtf8(text), ok) << fc::PrintableUtf8(text);
}

TEST(Utf8, APrintableFormKeepsGoodCharactersAndEscapesTheRest) {
    EXPECT_EQ(fc::PrintableUtf8("Fr\xFC"
                                "chte"),
              "Fr\\xFCchte");
    EXPECT_EQ(fc::PrintableUtf8("a\nb \xC3\xBC"), "a\\x0Ab \xC3\xBC");
}
