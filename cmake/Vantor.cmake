# Shared build settings and the helpers every module folder uses.

set(VANTOR_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)
# Bit-exact float behaviour across builds: no contraction into FMA, no fast-math.
add_compile_options(-ffp-contract=off -fno-fast-math)

# Every test and benchmark binary links the whole game, so the two debug builds together took
# about 23 GB, more than a small build disk holds. Debug sections are compressed, and relative
# relocations packed: the sanitizers' per-check data would otherwise need one 24-byte entry each.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
check_cxx_compiler_flag(-gz VANTOR_COMPILER_HAS_GZ)
check_linker_flag(CXX -gz VANTOR_LINKER_HAS_GZ)
if(VANTOR_COMPILER_HAS_GZ AND VANTOR_LINKER_HAS_GZ)
  add_compile_options(-gz)
  add_link_options(-gz)
endif()
check_linker_flag(CXX -Wl,-z,pack-relative-relocs VANTOR_LINKER_PACKS_RELOCS)
if(VANTOR_LINKER_PACKS_RELOCS)
  add_link_options(-Wl,-z,pack-relative-relocs)
endif()

# A sanitize link of one test binary takes about 3 GB, and the last dozen are ready at once:
# one link at a time per 5 GB of memory keeps a full-width build from running out of it.
cmake_host_system_information(RESULT VANTOR_MEMORY_MB QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR VANTOR_LINK_JOBS "${VANTOR_MEMORY_MB} / 5120")
if(VANTOR_LINK_JOBS LESS 1)
  set(VANTOR_LINK_JOBS 1)
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS vantor_link=${VANTOR_LINK_JOBS})
set(CMAKE_JOB_POOL_LINK vantor_link)

if(VANTOR_FUZZ)
  # Libraries carry coverage for the fuzzer; the targets link its driver.
  # clang 14 cannot emit the function-type check for coroutine bodies under coverage, so that
  # one check is left out of the fuzz build. Undefined behaviour ends the run wherever the
  # target is started, as in the sanitize preset, not only where the environment says so.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined -fno-sanitize=function)
endif()

if(VANTOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Adds a module folder when it exists and the module filter lets it in.
function(vantor_add_module dir)
  if(NOT EXISTS "${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt")
    return()
  endif()
  if(VANTOR_MODULES)
    list(FIND VANTOR_MODULES "${dir}" idx)
    if(idx EQUAL -1)
      return()
    endif()
  endif()
  add_subdirectory(${dir})
endfunction()

# Applies the project's warnings to a target.
function(vantor_warnings target)
  target_compile_options(${target} PRIVATE ${VANTOR_WARNINGS})
endfunction()

# Adds the calling folder's sources and public include folder to the game library.
function(vantor_client_sources)
  target_sources(vantor_client PRIVATE ${ARGN})
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/include")
    target_include_directories(vantor_client PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/include")
  endif()
  target_include_directories(vantor_client PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/src")
  target_compile_options(vantor_client PRIVATE ${VANTOR_WARNINGS})
endfunction()

# One GoogleTest binary per module, labelled with the module name so `ctest -L <module>` runs it.
#   vantor_module_tests(<label> SOURCES ... LIBS ...)
function(vantor_module_tests label)
  if(NOT VANTOR_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  string(REPLACE "/" "_" name "${label}")
  add_executable(${name}_tests ${T_SOURCES})
  target_link_libraries(${name}_tests PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # The support library is defined after the foundation folders, so link it by name.
  if(NOT VANTOR_MODULES OR "tests/support" IN_LIST VANTOR_MODULES)
    target_link_libraries(${name}_tests PRIVATE vantor_testsupport)
  endif()
  vantor_warnings(${name}_tests)
  gtest_discover_tests(${name}_tests
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${label}" TIMEOUT 120
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
endfunction()

# Adds every child folder of the calling folder that has a CMakeLists.txt, in name order.
function(vantor_add_child_folders)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*")
  foreach(child ${children})
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()
