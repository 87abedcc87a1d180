# talvo_unity_batches(<target>)
# Compiles the target's files in batches of TALVO_UNITY_BATCH.
function(talvo_unity_batches target)
  if(TALVO_UNITY_BATCH GREATER 1)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TALVO_UNITY_BATCH})
    # GCC takes every file of a batch for a header and warns of test fixtures
    # in an anonymous namespace, which a file of its own may hold.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

# talvo_folder_library(<target> [WHOLE_ARCHIVE] [EXCLUDE <files...>] [PARTS <folders...>] DEPS <targets...>)
# One static library per source folder; sources are the folder's own .cpp
# files (not those of its sub-folders, which are libraries of their own),
# except the EXCLUDE ones (names inside the folder), which the folder builds
# into a library of their own. PARTS names sub-folders that are no library of
# their own: their files join the folder's library (a large folder split by
# feature keeps one library and its link lines).
# WHOLE_ARCHIVE keeps every object of the library in whatever links it: for
# folders whose process-wide objects register themselves while the program
# starts and are referenced by nothing else.
# The files are compiled in batches (talvo_unity_batches).
function(talvo_folder_library target)
  cmake_parse_arguments(ARG "WHOLE_ARCHIVE" "" "DEPS;EXCLUDE;PARTS" ${ARGN})
  set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.def)
  foreach(dir ${ARG_PARTS})
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h
         ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.def)
  endforeach()
  file(GLOB srcs CONFIGURE_DEPENDS ${globs})
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(NOT cpps)
    # A folder with headers only (or nothing yet) still gives a target to link.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS} Threads::Threads)
    return()
  endif()
  if(ARG_WHOLE_ARCHIVE)
    add_library(${target}_archive STATIC ${srcs})
    talvo_unity_batches(${target}_archive)
    target_include_directories(${target}_archive PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target}_archive PUBLIC ${ARG_DEPS} Threads::Threads)
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}_archive>")
    return()
  endif()
  add_library(${target} STATIC ${srcs})
  talvo_unity_batches(${target})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} Threads::Threads)
endfunction()

# talvo_folder_tests(<name> [PARTS <folders...>] [EXCLUDE <patterns...>] [LONG <patterns...>]
#                    [WAITING <patterns...>] DEPS <targets...>)
# One GoogleTest executable per test folder, registered with CTest; the tests
# of the PARTS sub-folders (those of a library's feature folders) join it.
# EXCLUDE names tests (GoogleTest filter patterns) that the folder registers
# itself (with an environment of their own). LONG names the tests that take
# tens of seconds: ctest starts them first (they carry a high COST until ctest
# has measured them), so that on few cores they do not begin at the end,
# alone, after the short ones.
# WAITING names long tests that spend their time waiting on a program they
# start in a process of their own, in real time (a knob walk: about a tenth
# of its time on a processor): they take no processor slot (see below).
#
# Every other test takes one processor slot (the resource group
# TALVO_TEST_CPU_GROUP). ctest counts the slots only when it is given a
# resource file (scripts/test gives it one with as many slots as jobs and runs
# more tests than that at once): the waiting tests then run beside as many
# tests that use the processors as there are jobs. Without the file ctest
# runs as many tests at once as -j says, whatever they do.
set(TALVO_LONG_TEST_COST 100)
set(TALVO_TEST_CPU_GROUP "cpu:1")
# talvo_cpu_slot_tests(): called at the end of a folder that registers
# tests; each test registered there by add_test that names no resource
# group and is not waiting takes one processor slot.
function(talvo_cpu_slot_tests)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test ${tests})
    get_test_property(${test} RESOURCE_GROUPS groups)
    get_test_property(${test} TALVO_WAITING waiting)
    if(NOT groups AND NOT waiting)
      set_tests_properties(${test} PROPERTIES RESOURCE_GROUPS "${TALVO_TEST_CPU_GROUP}")
    endif()
  endforeach()
endfunction()
function(talvo_defer_cpu_slot_tests)
  get_property(deferred DIRECTORY PROPERTY TALVO_CPU_SLOTS_DEFERRED)
  if(NOT deferred)
    set_property(DIRECTORY PROPERTY TALVO_CPU_SLOTS_DEFERRED ON)
    cmake_language(DEFER CALL talvo_cpu_slot_tests)
  endif()
endfunction()
function(talvo_folder_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS;PARTS;EXCLUDE;LONG;WAITING" ${ARGN})
  talvo_defer_cpu_slot_tests()
  set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(dir ${ARG_PARTS})
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  endforeach()
  file(GLOB srcs CONFIGURE_DEPENDS ${globs})
  if(NOT srcs)
    return()
  endif()
  # The fuzz build's instrumentation includes AddressSanitizer and its leak check.
  if(TALVO_ASAN OR TALVO_FUZZ)
    list(APPEND srcs ${PROJECT_SOURCE_DIR}/tests/sanitizers/lsan_suppressions.cpp)
  endif()
  if(TALVO_TSAN)
    list(APPEND srcs ${PROJECT_SOURCE_DIR}/tests/sanitizers/tsan_suppressions.cpp)
  endif()
  add_executable(${name} ${srcs})
  talvo_unity_batches(${name})
  # test_paths.h (tests/test_paths.h.in) lies in the build folder.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} talvo_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  # Each test carries its program's name as a label (ctest -L test_plix_grid).
  set(left_out ${ARG_EXCLUDE} ${ARG_LONG} ${ARG_WAITING})
  set(filter "*")
  if(left_out)
    list(JOIN left_out ":" left_out)
    set(filter "*-${left_out}")
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    TEST_FILTER "${filter}"
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${name} RESOURCE_GROUPS "${TALVO_TEST_CPU_GROUP}"
    DISCOVERY_TIMEOUT 60)
  if(ARG_LONG)
    list(JOIN ARG_LONG ":" long)
    if(left_out AND ARG_EXCLUDE)
      list(JOIN ARG_EXCLUDE ":" excluded)
      set(long "${long}-${excluded}")
    endif()
    gtest_discover_tests(${name}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      TEST_FILTER "${long}"
      TEST_LIST ${name}_long_tests
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${name} COST ${TALVO_LONG_TEST_COST}
        RESOURCE_GROUPS "${TALVO_TEST_CPU_GROUP}"
      DISCOVERY_TIMEOUT 60)
  endif()
  if(ARG_WAITING)
    list(JOIN ARG_WAITING ":" waiting)
    if(ARG_EXCLUDE)
      list(JOIN ARG_EXCLUDE ":" excluded)
      set(waiting "${waiting}-${excluded}")
    endif()
    gtest_discover_tests(${name}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      TEST_FILTER "${waiting}"
      TEST_LIST ${name}_waiting_tests
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${name} COST ${TALVO_LONG_TEST_COST}
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
