# The set-up script's ways to install: as root, through sudo with or without a password, and the
# line it prints when it cannot, pasted as a user would.
add_test(NAME setup_script_paths COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/setup_paths.sh ${PROJECT_SOURCE_DIR})
# The play script's help and its no-display answer come before any install or build.
add_test(NAME play_script_answers_first
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/play_answers_first.sh ${PROJECT_SOURCE_DIR})
# The studio's collector: its own checks, then the game's outbox delivered through it.
find_program(DEBIAN_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(DEBIAN_PYTHON3)
  # A throw-away PostgreSQL of the run's own, so the collector's PostgreSQL engine is tested on every
  # clone; it is stopped and removed at the end.
  set(COLLECTOR_PG_INFO ${PROJECT_BINARY_DIR}/collector-pg/dsn)
  add_test(NAME collector_postgres_start
           COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/pg-test-cluster.sh start ${COLLECTOR_PG_INFO})
  add_test(NAME collector_postgres_stop
           COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/pg-test-cluster.sh stop ${COLLECTOR_PG_INFO})
  set_tests_properties(collector_postgres_start PROPERTIES FIXTURES_SETUP collector_postgres)
  set_tests_properties(collector_postgres_stop PROPERTIES FIXTURES_CLEANUP collector_postgres)
  add_test(NAME analytics_collector
           COMMAND ${DEBIAN_PYTHON3} -m unittest discover -s ${PROJECT_SOURCE_DIR}/tools/collector -p "test_*.py")
  set_tests_properties(analytics_collector PROPERTIES FIXTURES_REQUIRED collector_postgres
                       ENVIRONMENT COLLECTOR_TEST_PG_INFO=${COLLECTOR_PG_INFO})
  add_test(NAME analytics_funnel
           COMMAND ${DEBIAN_PYTHON3} -m unittest discover -s ${PROJECT_SOURCE_DIR}/tools/funnel -p "test_*.py")
  # The chaos player's own logic (its plans, its reading of reports, its findings and replays).
  add_test(NAME chaos_player_tool
           COMMAND ${DEBIAN_PYTHON3} -m unittest discover -s ${PROJECT_SOURCE_DIR}/tools/chaos -p "test_*.py")
  add_test(NAME analytics_offline_then_online
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/analytics_delivery.sh ${PROJECT_SOURCE_DIR}
                   $<TARGET_FILE:fruitcrowd>)
endif()
# The packaged game, unpacked into an empty root, runs from an unrelated folder.
if(TARGET fruitcrowd)
  add_test(NAME installed_game_runs
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/installed_game_runs.sh ${PROJECT_BINARY_DIR})
  set_tests_properties(installed_game_runs PROPERTIES RESOURCE_LOCK xvfb TIMEOUT 300)
endif()
# The game built without a window runs with none of the window's libraries.
if(TARGET fruitcrowd-headless)
  # Every level played by ten seeded random players (drags, taps, the skip chord, pauses): every
  # run ends, and the button shown at its end leads to a level that starts clear.
  if(DEBIAN_PYTHON3)
    add_test(NAME chaos_player_every_level
             COMMAND ${DEBIAN_PYTHON3} ${PROJECT_SOURCE_DIR}/tools/chaos/chaos.py --runs 10 --jobs 4 --quiet
                     --game $<TARGET_FILE:fruitcrowd-headless> --findings ${PROJECT_BINARY_DIR}/chaos-findings)
    set_tests_properties(chaos_player_every_level PROPERTIES PROCESSORS 4 TIMEOUT 900)
  endif()
  add_test(NAME headless_binary_loads_no_window_libraries
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/headless_binary_alone.sh
                   $<TARGET_FILE:fruitcrowd-headless> ${PROJECT_SOURCE_DIR})
endif()
# The level generator and the difficulty curve it writes the levels from.
if(DEBIAN_PYTHON3)
  add_test(NAME level_generator
           COMMAND ${DEBIAN_PYTHON3} -m unittest discover -s ${PROJECT_SOURCE_DIR}/tools/levelgen -p "test_*.py")
endif()
