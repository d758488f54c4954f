# The set-up script's ways to install: as root, through sudo with or without a password, and the
# line it prints when it cannot, pasted as a user would.
add_test(NAME setup_script_paths COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/setup_paths.sh ${PROJECT_SOURCE_DIR})
# The play script's help and its no-display answer come before any install or build.
add_test(NAME play_script_answers_first
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/play_answers_first.sh ${PROJECT_SOURCE_DIR})
