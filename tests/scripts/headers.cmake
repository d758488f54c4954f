# Every header compiles on its own: one generated file per header includes it first (and twice, so
# a missing include guard shows too). A header that leans on what its includer happened to include
# fails the build here, naming the header. Browser-only headers stay out of the native build.
file(GLOB_RECURSE fc_headers RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/engine/*.h ${PROJECT_SOURCE_DIR}/game/*.h ${PROJECT_SOURCE_DIR}/editor/*.h
     ${PROJECT_SOURCE_DIR}/app/*.h ${PROJECT_SOURCE_DIR}/tests/*.h)
if(TARGET fc_render)
  file(GLOB_RECURSE fc_render_headers RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/render/*.h)
  list(APPEND fc_headers ${fc_render_headers})
endif()
list(FILTER fc_headers EXCLUDE REGEX "(^|/)web/|^app/BrowserRun\\.h$")
list(SORT fc_headers)
set(fc_header_units "")
foreach(h ${fc_headers})
  string(MAKE_C_IDENTIFIER "${h}" unit)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/headers_alone/${unit}.cpp)
  set(text "#include \"${h}\"\n#include \"${h}\"\n")
  # Rewritten only when it changes, so a configure run rebuilds nothing.
  if(EXISTS ${file})
    file(READ ${file} old)
  else()
    set(old "")
  endif()
  if(NOT old STREQUAL text)
    file(WRITE ${file} "${text}")
  endif()
  list(APPEND fc_header_units ${file})
endforeach()
add_library(headers_compile_alone OBJECT ${fc_header_units})
target_link_libraries(headers_compile_alone PRIVATE ${all_modules} GTest::gtest GTest::gmock)
target_include_directories(headers_compile_alone PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}
                           ${PROJECT_BINARY_DIR}/app/generated)
target_compile_definitions(headers_compile_alone PRIVATE FC_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                           FC_BINARY_DIR="${PROJECT_BINARY_DIR}" FC_GAME_BINARY="")
