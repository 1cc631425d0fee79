# One static library per layer; its sources are every .cpp in its folder.
function(korvanth_layer name dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${_srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/engine)
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# The module and the content are object libraries: whoever links them gets
# every object file, so registration held in static initialisers is never dropped.
function(korvanth_link_whole target)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# A GoogleTest executable registered with CTest.
function(korvanth_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;WHOLE" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(T_WHOLE)
    korvanth_link_whole(${name} ${T_WHOLE})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
