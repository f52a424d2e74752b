# Source layout conventions: every .cpp under a layer's folder belongs to that layer's library, every
# folder of tests/ is one test program, every folder of tools/ with C++ in it is one program.
#
# The layers are floors: engine, platform, core, services, game, ui, app, each a static library that links
# only the floor below it (and through it every floor further down). The build holds the rule: a layer's
# only include root is a folder of the build that holds one link, named after the layer, to its source
# folder, so `#include "engine/..."` resolves only in code whose library links pw_engine and an include of
# a floor above fails to compile. Every layer is also linked whole into a program of its own that links
# nothing above it (pw_<layer>_link_check), so a call up a floor that only the app would resolve fails to
# link. Tools, tests and benchmarks stand on top of the house: they link what they use and see tests/,
# tools/ and bench/ through the same kind of root (pw_top).

set(PW_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include)

# The include root that shows <folder> of the repository, and nothing else, as "<folder>/...".
function(pw_include_root folder out)
  set(root ${PW_INCLUDE_ROOTS}/${folder})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# pw_layer(<library> <folder>... [BELOW <library of the floor below>]). A folder's top-level main.cpp is a
# program of its own, not part of the library.
function(pw_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "BELOW" "")
  set(sources)
  foreach(dir IN LISTS layer_UNPARSED_ARGUMENTS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(FILTER found EXCLUDE REGEX "/${dir}/main\\.cpp$")
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  foreach(dir IN LISTS layer_UNPARSED_ARGUMENTS)
    pw_include_root(${dir} root)
    target_include_directories(${name} PUBLIC ${root})
  endforeach()
  if(layer_BELOW)
    target_link_libraries(${name} PUBLIC ${layer_BELOW})
  endif()
  set(check_main ${CMAKE_BINARY_DIR}/link_check_main.cpp)
  if(NOT EXISTS ${check_main})
    file(WRITE ${check_main} "int main() { return 0; }\n")
  endif()
  add_executable(${name}_link_check ${check_main})
  # Only the linking matters: the program is never run, so it keeps no symbols.
  target_link_options(${name}_link_check PRIVATE -s)
  target_link_libraries(${name}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
endfunction()

# What tools, tests and benchmarks stand on: every layer, and tests/, tools/ and bench/ as include roots.
function(pw_top top_of_house)
  add_library(pw_top INTERFACE)
  foreach(dir tests tools bench)
    pw_include_root(${dir} root)
    target_include_directories(pw_top INTERFACE ${root})
  endforeach()
  target_link_libraries(pw_top INTERFACE ${top_of_house})
endfunction()

# Every folder of modules/ is a shared library that the game opens when first needed (platform/modules) and
# never links: lib/pinwood_<folder>.so, beside bin/ as content/ is. Only its entry function is exported.
function(pw_module folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/modules/${folder}/*.cpp)
  set(target pw_${folder}_module)
  add_library(${target} MODULE ${sources})
  # A module sees the platform's headers (its entry point's declaration) but links none of the game.
  target_include_directories(${target} PRIVATE ${PW_INCLUDE_ROOTS}/platform ${PW_INCLUDE_ROOTS}/engine)
  target_link_libraries(${target} PRIVATE ${ARGN})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME pinwood_${folder} PREFIX "" CXX_VISIBILITY_PRESET hidden
                                             LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
  install(TARGETS ${target} LIBRARY DESTINATION lib/games/pinwood)
endfunction()

function(pw_tools root)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/${root}/*)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child})
      file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${child}/*.cpp)
      if(sources)
        get_filename_component(tool ${child} NAME)
        add_executable(${tool} ${sources})
        # The vision tool reads and writes pictures itself.
        target_link_libraries(${tool} PRIVATE pw_top SDL2_image::SDL2_image)
        add_dependencies(${tool} pw_content)
      endif()
    endif()
  endforeach()
endfunction()

# PW_TEST_GROUPS, when set, names the only folders of tests/ built (the tsan preset's platform;services).
function(pw_tests root)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  # tests/support holds what every test program shares, main() included.
  file(GLOB_RECURSE support_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${root}/support/*.cpp)
  add_library(pw_test_support STATIC ${support_sources})
  # Tests call the mixer, image and font libraries themselves too (decoding the built content, writing
  # pictures, asking what the device plays).
  target_link_libraries(pw_test_support PUBLIC pw_top GTest::gmock GTest::gtest SDL2_mixer::SDL2_mixer
                                               SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${root}/*)
  foreach(child IN LISTS children)
    if(NOT IS_DIRECTORY ${child})
      continue()
    endif()
    get_filename_component(group ${child} NAME)
    if(group STREQUAL "support" OR (PW_TEST_GROUPS AND NOT group IN_LIST PW_TEST_GROUPS))
      continue()
    endif()
    if(EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
      continue()
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${child}/*.cpp)
    if(NOT sources)
      continue()
    endif()
    # The engine's tests mirror its folders: a test of engine/physics/ lives in tests/engine/physics/.
    file(GLOB flat CONFIGURE_DEPENDS ${child}/*.cpp)
    if(group STREQUAL "engine" AND flat)
      message(FATAL_ERROR "Move ${flat} into the folder of tests/engine/ named after the engine folder it tests")
    endif()
    set(target ${group}_tests)
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE pw_test_support)
    add_dependencies(${target} pw_content screwgame)
    pw_unit_tests(${target})
  endforeach()
endfunction()

# Every test carries exactly one label, so one kind runs alone (scripts/test unit): `unit` for the cases of
# the gtest programs (in-process, virtual clock), `e2e` for the real programs driven from outside (command
# line, window, the level checker over the shipped levels), `fuzz` and `soak`. tests/labels checks it.
function(pw_unit_tests target)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                       WORKING_DIRECTORY ${CMAKE_BINARY_DIR} PROPERTIES LABELS unit)
endfunction()

function(pw_benchmarks root)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${root}/*.cpp)
  foreach(source IN LISTS sources)
    get_filename_component(stem ${source} NAME_WE)
    add_executable(bench_${stem} ${source})
    target_link_libraries(bench_${stem} PRIVATE pw_top benchmark::benchmark box2d::box2d)
    # Boards kept beside the tests (the rope and curve demonstration) are read from the source tree.
    target_compile_definitions(bench_${stem} PRIVATE PW_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    add_dependencies(bench_${stem} pw_content)
  endforeach()
endfunction()
