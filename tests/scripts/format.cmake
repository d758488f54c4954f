# The sources keep the committed format (clang-format 14, Debian 12's; other versions format
# a few constructs differently).
find_program(FC_CLANG_FORMAT NAMES clang-format-14 clang-format)
if(FC_CLANG_FORMAT)
  add_test(NAME sources_follow_clang_format
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/format_check.sh ${FC_CLANG_FORMAT} ${PROJECT_SOURCE_DIR})
else()
  message(WARNING "clang-format not found: the format check is not registered (scripts/setup.sh test installs it)")
endif()
