# Test programs built from several test sources, each compiled as a few larger units.
#
#   cv_test_source_id(<src> <out>)
#       The prefix of the variables that cv_test_source_facts sets for <src>.
#   cv_test_source_facts(<src>)
#       Reads a *_test.cpp and sets, in the caller, with the prefix of cv_test_source_id:
#         <prefix>_apart     a reason why the file cannot share a unit, or empty
#         <prefix>_includes  its #include lines, quoted ones that name a file beside it made absolute
#         <prefix>_macros    the macros it defines (undefined again after its text)
#         <prefix>_suites    the test suite names it declares tests of
#   cv_write_test_unit(<out> <srcs>...)
#       Writes one unit source that compiles every <src> in a namespace of its own; the facts of
#       each <src> have been read in the calling scope.
#
# A test source costs about 0.7 s before its own text (loading the precompiled header) plus the
# parse of the kit headers it includes, which the sources of one folder mostly share. A unit pays
# that once for several sources:
#
#   #include <every header the grouped sources include>
#   namespace cvunit_<name1> {
#   #include "/abs/path/<name1>_test.cpp"
#   }
#   #undef <the macros name1 defined>
#   namespace cvunit_<name2> { ... }
#
# Every header is included once at global scope first, so each source's own #include lines find
# their include guards set and add nothing inside the namespace. The namespace keeps the sources'
# helpers apart (two files may both have a `Compile` in an anonymous namespace) and, since its name
# is the file's, keeps them apart from the other units linked into the same program. What a file
# declares is then a member of that namespace, not of the global or a kit namespace; the files for
# which that changes the meaning are compiled alone (see the reasons in cv_test_source_facts).

function(cv_test_source_id src out)
  string(MAKE_C_IDENTIFIER "cvsrc_${src}" id)
  set(${out} ${id} PARENT_SCOPE)
endfunction()

# <out>: what is left of each match of <pattern> in <text> once <lead> is cut from its front.
function(cv_matched_names out text pattern lead)
  string(REGEX MATCHALL "${pattern}" found "${text}")
  set(names "")
  foreach(f IN LISTS found)
    string(REGEX REPLACE "${lead}" "" name "${f}")
    list(APPEND names ${name})
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

function(cv_test_source_facts src)
  cv_test_source_id(${src} prefix)
  file(READ ${src} text)
  get_filename_component(dir ${src} DIRECTORY)
  set(apart "")
  # The file's text as lines are seen by the preprocessor: a leading newline lets "\n" stand for
  # the start of a line in the patterns below.
  set(text "\n${text}")
  if(text MATCHES "extern \"C\"")
    set(apart "extern \"C\" must stay at global scope")
  elseif(text MATCHES "\nextern ")
    set(apart "it declares an object defined outside it")
  elseif(text MATCHES "\nint main\\((int|\\))")  # not a C program held in a string
    set(apart "it has its own main()")
  elseif(text MATCHES "\nnamespace [A-Za-z_][A-Za-z0-9_:]* *\\{")
    set(apart "it opens a named namespace at top level")
  elseif(text MATCHES "\nnamespace std *\\{|template *<>")
    set(apart "it specialises templates of another namespace")
  elseif(text MATCHES "operator new|operator delete")
    set(apart "it replaces the global allocation functions")
  elseif(text MATCHES "\n[ \t]*#[ \t]*if")
    set(apart "its preprocessor conditions may guard #include lines")
  endif()
  # `::Name` for a function or type of the file's own reaches past the namespace to nothing.
  string(REGEX MATCHALL "[^A-Za-z0-9_>:]::[A-Za-z_][A-Za-z0-9_]*" qualified "${text}")
  list(TRANSFORM qualified REPLACE "^.::" "")
  list(REMOVE_DUPLICATES qualified)
  foreach(q IN LISTS qualified)
    if(apart STREQUAL "" AND (text MATCHES "\n[A-Za-z_][A-Za-z0-9_:<>,*& ]* ${q}\\(" OR
                              text MATCHES "\n(struct|class|using) ${q}[^A-Za-z0-9_]"))
      set(apart "it names its own ${q} as ::${q}")
    endif()
  endforeach()
  if(apart STREQUAL "")
    # A free PrintTo or operator for a type of the file's own is found by argument-dependent
    # lookup inside the namespace as well; one for a kit or standard type is not.
    string(REGEX MATCHALL
      "\n(void PrintTo\\(const|std::ostream& operator<<\\(std::ostream& [A-Za-z_]*, const|bool operator==\\(const) [A-Za-z_][A-Za-z0-9_:<>]*"
      printers "${text}")
    foreach(p IN LISTS printers)
      string(REGEX MATCH "[A-Za-z_][A-Za-z0-9_:<>]*$" type "${p}")
      if(NOT type MATCHES "^[A-Za-z_][A-Za-z0-9_]*$" OR
         NOT text MATCHES "(struct|class|enum|using) ${type}[^A-Za-z0-9_]")
        set(apart "it prints or compares a type not its own (${type})")
        break()
      endif()
    endforeach()
  endif()

  # The #include lines are those of the file's head, before its first line of code: a line
  # further down that looks like one is text (a C program in a string, say). A source that did
  # include a header further down would find it included for the first time inside the namespace,
  # which fails the build.
  file(STRINGS ${src} lines)
  set(includes "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*(//|/\\*|\\*|$)")
      continue()
    elseif(NOT line MATCHES "^[ \t]*#")
      break()
    elseif(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]")
      continue()
    endif()
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*" "" header "${line}")
    string(REGEX MATCH "^(<[^>]+>|\"[^\"]+\")" header "${header}")
    if(header MATCHES "^\"(.*)\"$")
      set(beside ${dir}/${CMAKE_MATCH_1})
      if(EXISTS ${beside})
        set(header "\"${beside}\"")
      endif()
    endif()
    list(APPEND includes "${header}")
  endforeach()

  cv_matched_names(macros "${text}" "\n[ \t]*#[ \t]*define[ \t]+[A-Za-z_][A-Za-z0-9_]*" ".*define[ \t]+")
  # TEST, TEST_F, TEST_P, TYPED_TEST and TYPED_TEST_P name the suite first.
  cv_matched_names(suites "${text}" "TEST(_F|_P)?\\([ \t\r\n]*[A-Za-z_][A-Za-z0-9_]*" "^.*\\([ \t\r\n]*")
  list(REMOVE_DUPLICATES suites)

  set(${prefix}_apart "${apart}" PARENT_SCOPE)
  set(${prefix}_includes "${includes}" PARENT_SCOPE)
  set(${prefix}_macros "${macros}" PARENT_SCOPE)
  set(${prefix}_suites "${suites}" PARENT_SCOPE)
endfunction()

function(cv_write_test_unit out)
  set(head "")
  set(body "")
  foreach(src IN LISTS ARGN)
    cv_test_source_id(${src} f)
    foreach(h IN LISTS ${f}_includes)
      list(FIND head "${h}" at)
      if(at EQUAL -1)
        list(APPEND head "${h}")
      endif()
    endforeach()
    file(RELATIVE_PATH name ${CMAKE_CURRENT_SOURCE_DIR} ${src})
    string(REGEX REPLACE "\\.cpp$" "" name ${name})
    string(MAKE_C_IDENTIFIER ${name} name)
    string(APPEND body "namespace cvunit_${name} {\n#include \"${src}\"\n}  // namespace cvunit_${name}\n")
    foreach(m IN LISTS ${f}_macros)
      string(APPEND body "#undef ${m}\n")
    endforeach()
  endforeach()
  set(content "// Made by cmake/TestUnits.cmake from the test sources it includes: edit those.\n")
  foreach(h IN LISTS head)
    string(APPEND content "#include ${h}\n")
  endforeach()
  string(APPEND content "${body}")
  # Written only when it changes, so a configure run rebuilds no unit that stays the same.
  file(CONFIGURE OUTPUT ${out} CONTENT "${content}" @ONLY)
endfunction()
