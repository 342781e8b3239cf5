# qmx_add_library(NAME <target> [SHARED|STATIC] SOURCES ... LIBS ...)
# A suite library: headers are included as <folder>/<file>.h from the source root.
function(qmx_add_library)
  cmake_parse_arguments(A "SHARED;STATIC" "NAME" "SOURCES;LIBS" ${ARGN})
  set(kind SHARED)
  if(A_STATIC)
    set(kind STATIC)
  endif()
  add_library(${A_NAME} ${kind} ${A_SOURCES})
  target_include_directories(${A_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${A_NAME} PUBLIC ${A_LIBS})
endfunction()

# qmx_add_test(NAME <target> SOURCES ... LIBS ...)
# A GoogleTest program with the shared Qt-aware main; each TEST is its own ctest case.
function(qmx_add_test)
  cmake_parse_arguments(A "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  target_link_libraries(${A_NAME} PRIVATE qmx_test_main ${A_LIBS} GTest::gtest GTest::gmock)
  if(TARGET qmx_test_pch)
    target_precompile_headers(${A_NAME} REUSE_FROM qmx_test_pch)
    target_compile_options(${A_NAME} PRIVATE ${QMX_TEST_PCH_OPTIONS})
    # Most programs' moc file is empty: loading the header would cost more than it saves.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${A_NAME}_autogen/mocs_compilation.cpp
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
  if(QMX_TEST_GOLD)
    target_link_options(${A_NAME} PRIVATE -fuse-ld=gold)
  endif()
  gtest_discover_tests(${A_NAME}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES NO_PRETTY_TYPES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QMX_REGISTRY=/nonexistent/registry.reg"
    DISCOVERY_TIMEOUT 60)
endfunction()

# The tests of a target once more on the PostgreSQL test server, named "Server/<test>"; they
# skip, saying why, when no server is there (scripts/test starts one).
function(qmx_add_server_tests TARGET)
  gtest_discover_tests(${TARGET}
    DISCOVERY_MODE PRE_TEST
    TEST_PREFIX "Server/"
    NO_PRETTY_VALUES NO_PRETTY_TYPES
    # One variable only: the test discovery splits a list into property names and values,
    # so that only its first variable reached the tests (the test main sets the others).
    PROPERTIES ENVIRONMENT "QMX_TEST_BACKEND=server"
    DISCOVERY_TIMEOUT 60)
endfunction()
