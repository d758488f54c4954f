# The window tests need a display: CI gives them a virtual one with Mesa's software renderer.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN AND TARGET test_render)
  add_test(NAME render_under_xvfb
           COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" $<TARGET_FILE:test_render>)
  # The system's GL driver and D-Bus leave allocations behind at exit; not ours to find.
  set_tests_properties(render_under_xvfb PROPERTIES TIMEOUT 600 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0"
                   RESOURCE_LOCK xvfb)
endif()
