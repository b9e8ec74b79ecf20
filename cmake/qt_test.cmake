# zorvex_qt_test(<name> [MANUAL] [SOURCES <file>...] [LIBRARIES <target>...]
#                [ENVIRONMENT <VAR=value>...])
#
# One Qt Test program: <name>.cpp unless SOURCES says otherwise, moc run on it,
# linked with the window tests' helpers, and registered with CTest as
# ui.<folder>.<name> (the folder under tests/ui) with the offscreen platform
# and a fixed UTF-8 locale, so a plain `ctest` needs no display and gives the
# same results on every desktop. MANUAL builds a program for a look by hand
# without registering it. ZORVEX_QT_TEST_ENVIRONMENT holds that environment
# for other Qt programs run as tests.
set(ZORVEX_QT_TEST_ENVIRONMENT QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8)

function(zorvex_qt_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "MANUAL" "" "SOURCES;LIBRARIES;ENVIRONMENT")
  if(NOT arg_SOURCES)
    set(arg_SOURCES ${name}.cpp)
  endif()
  add_executable(${name} ${arg_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE zorvex::testsupport_qt ${arg_LIBRARIES})
  if(arg_MANUAL)
    return()
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "." prefix ${folder})
  add_test(NAME ${prefix}.${name} COMMAND ${name})
  set(environment ${ZORVEX_QT_TEST_ENVIRONMENT} ${arg_ENVIRONMENT})
  set_tests_properties(${prefix}.${name} PROPERTIES ENVIRONMENT "${environment}")
endfunction()
