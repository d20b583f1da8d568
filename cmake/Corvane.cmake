# Helpers shared by every subsystem folder.
#
#   cv_add_library(<target> [DEPENDS <targets>...] [EXCLUDE <sub-folders>...])
#       One static library from every .cpp below the calling folder, except *_main.cpp files,
#       which are program entry points, and the sub-folders named by EXCLUDE (libraries of their
#       own). Headers are included as "compiler/driver/cX.h" etc.
#   cv_add_program(<name> SOURCES <files>... [DEPENDS <targets>...] [KITDIR <dir>])
#       A program placed in build/kit/<dir> (default: the kit's top folder), installed likewise.
#
# The kit folder build/kit/ is the program folder of an installed kit: programs and data run from
# it as a user runs them. `cmake --install` writes the same tree under the prefix.

set(CORVANE_KIT_DIR ${CMAKE_BINARY_DIR}/kit CACHE INTERNAL "")
# The libraries can compile from precompiled standard (and Qt) headers, which spares each source
# the parse of those headers; that counts most where code generation is cheap (the sanitizer builds
# at -O1). GCC does not keep the system-header mark of headers it reads from a precompiled header,
# though, so GCC 12's false reports about libstdc++'s own string code (array-bounds,
# stringop-overflow and stringop-overread on std::string + "text") come through. The -Werror build
# on GCC therefore compiles without them and with every warning; the other builds (the sanitizer
# builds, clang) use them, and on GCC those three warnings are off there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CORVANE_WERROR)
  set(cv_pch_default OFF)
else()
  set(cv_pch_default ON)
endif()
option(CORVANE_PCH "Compile the libraries from precompiled standard (and Qt) headers" ${cv_pch_default})
# Qt's widget headers cost a source about two seconds to parse, more than most of the window
# programs' sources take for their own text, so the libraries on Qt (and their tests) compile
# from a precompiled header of them even where CORVANE_PCH is off. Those headers bring libstdc++'s
# with them, so the three warnings above are off in those sources (GCC's false reports come
# through there as in the other builds).
option(CORVANE_QT_PCH "Compile the libraries on Qt from precompiled Qt headers" ON)
set(CORVANE_PCH_WARNINGS)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(CORVANE_PCH_WARNINGS -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()
set(CORVANE_PCH_HEADERS
  <algorithm> <array> <cstdint> <cstdio> <cstring> <functional> <map> <memory> <optional> <set>
  <string> <string_view> <unordered_map> <utility> <vector>)
set(CORVANE_QT_PCH_HEADERS
  <QApplication> <QHBoxLayout> <QLabel> <QMenu> <QPainter> <QPushButton> <QString> <QTimer>
  <QVBoxLayout> <QWidget>)
set(CORVANE_WARNINGS -Wall -Wextra -Wno-unused-parameter)
if(CORVANE_WERROR)
  list(APPEND CORVANE_WARNINGS -Werror)
endif()

function(cv_add_library target)
  cmake_parse_arguments(ARG "" "" "DEPENDS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "_main\\.cpp$")
  foreach(sub IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  if(NOT srcs)
    # A folder whose modules are all headers still gives a target to link against.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
    return()
  endif()
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${CORVANE_WARNINGS})
  # Each library compiles its sources from a precompiled header of the standard headers the kit
  # uses most (and, in the libraries on Qt, Qt's widget headers), so a source parses only its own
  # text and the kit's headers. The kit's headers stay out of it: a change to one rebuilds only
  # the sources that include it.
  if(CORVANE_PCH)
    set(pch ${CORVANE_PCH_HEADERS})
    if("Qt6::Widgets" IN_LIST ARG_DEPENDS)
      list(APPEND pch ${CORVANE_QT_PCH_HEADERS})
    endif()
    target_precompile_headers(${target} PRIVATE ${pch})
    target_compile_options(${target} PRIVATE ${CORVANE_PCH_WARNINGS})
  elseif(CORVANE_QT_PCH AND "Qt6::Widgets" IN_LIST ARG_DEPENDS)
    target_precompile_headers(${target} PRIVATE ${CORVANE_QT_PCH_HEADERS})
    target_compile_options(${target} PRIVATE ${CORVANE_PCH_WARNINGS})
  endif()
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  set_property(GLOBAL APPEND PROPERTY CORVANE_LIBRARIES ${target})
endfunction()

function(cv_add_program name)
  cmake_parse_arguments(ARG "" "KITDIR" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${CORVANE_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
  set(dir ${CORVANE_KIT_DIR})
  set(idir .)
  if(ARG_KITDIR)
    set(dir ${CORVANE_KIT_DIR}/${ARG_KITDIR})
    set(idir ${ARG_KITDIR})
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir})
  install(TARGETS ${name} RUNTIME DESTINATION ${idir})
  set_property(GLOBAL APPEND PROPERTY CORVANE_PROGRAMS ${name})
endfunction()
