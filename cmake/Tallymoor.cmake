# One static library per folder under src/, one test executable per library.
#
# tallymoor_library(<name> FOLDER <folder under src> [DEPS <targets>...])
#   Every .cpp/.h/.qrc in the folder (not its subfolders) belongs to the library.
# tallymoor_tests(<name> FOLDER <folder under tests> DEPS <targets>...)
#   Every .cpp in the folder is a QtTest class registered with TALLYMOOR_TEST;
#   tests/support/testmain.cpp runs them all in one executable.

# Ninja's moc step only knows the files it has already parsed: a file added to a folder would not be
# moc'ed until something else changed. When the folder's file list changes, drop the step's stamp.
function(tallymoor_rerun_moc_on_new_files name sources)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_sources.txt)
  set(old "")
  if(EXISTS ${list_file})
    file(READ ${list_file} old)
  endif()
  if(NOT old STREQUAL "${sources}")
    file(WRITE ${list_file} "${sources}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
  endif()
endfunction()

function(tallymoor_library name)
  cmake_parse_arguments(ARG "" "FOLDER" "DEPS" ${ARGN})
  set(dir ${PROJECT_SOURCE_DIR}/src/${ARG_FOLDER})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  add_library(${name} STATIC ${sources})
  tallymoor_rerun_moc_on_new_files(${name} "${sources}")
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

function(tallymoor_tests name)
  cmake_parse_arguments(ARG "" "FOLDER" "DEPS" ${ARGN})
  set(dir ${PROJECT_SOURCE_DIR}/tests/${ARG_FOLDER})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  tallymoor_rerun_moc_on_new_files(${name} "${sources}")
  target_link_libraries(${name} PRIVATE tm_testsupport ${ARG_DEPS})
  add_test(NAME ${name} COMMAND ${name})
  # On a loaded machine a long test function may outlast the toolkit's 5-minute watchdog; CTest's
  # limit ends a test that really hangs.
  set_tests_properties(${name} PROPERTIES
    TIMEOUT 900
    ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=850000;QT_QPA_PLATFORM=offscreen;QT_FONT_DPI=96;TALLYMOOR_NO_POWER=1;GSETTINGS_BACKEND=memory;CUPS_SERVER=/nonexistent/tallymoor-cups.sock;TALLYMOOR_BINARY=$<TARGET_FILE:tallymoor>;ASAN_OPTIONS=detect_leaks=0")
endfunction()
