# The browser build compiles its C and C++ libraries itself, from Debian's source packages of the
# versions the desktop build links (scripts/web-deps.sh unpacks them into FC_WEB_DEPS). Only what
# the game uses is built: Bullet's collision and rigid-body dynamics, FreeType's TrueType path,
# libpng with zlib. nlohmann-json is headers only and comes from Debian's -dev package as it is.
enable_language(C)
set(FC_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps" CACHE PATH "Unpacked library sources for the browser build")
foreach(dep bullet freetype libpng zlib)
  if(NOT EXISTS "${FC_WEB_DEPS}/${dep}")
    message(FATAL_ERROR "${FC_WEB_DEPS}/${dep} is missing: run scripts/web-deps.sh first")
  endif()
endforeach()

function(fc_web_library target)
  add_library(${target} STATIC ${ARGN})
  # Third-party code: its warnings are not ours to read.
  target_compile_options(${target} PRIVATE -w)
endfunction()

# zlib: every source of the top folder.
set(zlib_dir "${FC_WEB_DEPS}/zlib")
file(GLOB zlib_sources "${zlib_dir}/*.c")
fc_web_library(fc_web_zlib ${zlib_sources})
target_include_directories(fc_web_zlib SYSTEM PUBLIC "${zlib_dir}")
target_compile_definitions(fc_web_zlib PRIVATE HAVE_UNISTD_H HAVE_STDARG_H)

# libpng with its shipped default configuration.
set(png_dir "${FC_WEB_DEPS}/libpng")
set(png_config "${CMAKE_CURRENT_BINARY_DIR}/web-png")
configure_file("${png_dir}/scripts/pnglibconf.h.prebuilt" "${png_config}/pnglibconf.h" COPYONLY)
set(png_sources png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans pngwio
    pngwrite pngwtran pngwutil)
list(TRANSFORM png_sources PREPEND "${png_dir}/")
list(TRANSFORM png_sources APPEND ".c")
fc_web_library(fc_web_png ${png_sources})
target_include_directories(fc_web_png SYSTEM PUBLIC "${png_dir}" "${png_config}")
target_link_libraries(fc_web_png PUBLIC fc_web_zlib)

# FreeType: the base layer and the modules listed in cmake/web/freetype (our module list).
set(ft_dir "${FC_WEB_DEPS}/freetype")
set(ft_sources
    base/ftsystem.c base/ftinit.c base/ftdebug.c base/ftbase.c base/ftbbox.c base/ftbitmap.c base/ftglyph.c
    base/ftmm.c base/ftgasp.c base/ftstroke.c
    autofit/autofit.c truetype/truetype.c psnames/psnames.c sfnt/sfnt.c smooth/smooth.c gzip/ftgzip.c)
list(TRANSFORM ft_sources PREPEND "${ft_dir}/src/")
fc_web_library(fc_web_freetype ${ft_sources})
target_include_directories(fc_web_freetype BEFORE PRIVATE "${PROJECT_SOURCE_DIR}/cmake/web/freetype")
target_include_directories(fc_web_freetype SYSTEM PUBLIC "${ft_dir}/include")
target_compile_definitions(fc_web_freetype PRIVATE FT2_BUILD_LIBRARY FT_CONFIG_OPTION_SYSTEM_ZLIB)
target_link_libraries(fc_web_freetype PRIVATE fc_web_zlib)

# Bullet: its own one-file-per-library sources.
set(bullet_src "${FC_WEB_DEPS}/bullet/src")
fc_web_library(fc_web_bullet "${bullet_src}/btLinearMathAll.cpp" "${bullet_src}/btBulletCollisionAll.cpp"
               "${bullet_src}/btBulletDynamicsAll.cpp")
target_include_directories(fc_web_bullet SYSTEM PUBLIC "${bullet_src}")
set(BULLET_INCLUDE_DIRS "${bullet_src}")
set(BULLET_LIBRARIES fc_web_bullet)

# nlohmann-json from the Debian package, without the rest of the system's headers.
find_path(FC_NLOHMANN_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT FC_NLOHMANN_INCLUDE)
  message(FATAL_ERROR "nlohmann/json.hpp not found: install nlohmann-json3-dev")
endif()
set(json_include "${CMAKE_CURRENT_BINARY_DIR}/web-json")
file(MAKE_DIRECTORY "${json_include}")
file(CREATE_LINK "${FC_NLOHMANN_INCLUDE}/nlohmann" "${json_include}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${json_include}")

# One thread: the browser's.
add_library(Threads::Threads INTERFACE IMPORTED)
