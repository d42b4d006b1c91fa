set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")

# SDL and GoogleTest ask for these, and a precompiled header serves only code with the same definitions.
add_compile_definitions(_REENTRANT GTEST_HAS_PTHREAD=1)

find_program(CCACHE ccache)
if(CCACHE)
    # Paths below the source tree are hashed relative to it, so that every clone shares one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

add_library(warnings INTERFACE)
# Designated initialisers leave fields out on purpose.
target_compile_options(warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wno-missing-field-initializers
    $<$<BOOL:${TAFFYTON_WERROR}>:-Werror>)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 14)
    # When optimising, these compilers raise them inside std::string, std::optional and std::vector.
    target_compile_options(warnings INTERFACE
        -Wno-restrict -Wno-maybe-uninitialized -Wno-stringop-overflow -Wno-stringop-overread -Wno-array-bounds)
endif()

add_library(sanitizers INTERFACE)
if(TAFFYTON_SANITIZE)
    set(sanitize -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    target_compile_options(sanitizers INTERFACE ${sanitize})
    target_compile_definitions(sanitizers INTERFACE _GLIBCXX_ASSERTIONS)
    target_link_options(sanitizers INTERFACE ${sanitize} -rdynamic)
    target_sources(sanitizers INTERFACE
        $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${CMAKE_CURRENT_LIST_DIR}/SanitizerSupport.cpp>)
endif()

# Makes the target `name`, which precompiles `headers` for others to reuse.
function(taffyton_precompile name)
    file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/${name}.cpp" CONTENT "")
    add_library(${name} OBJECT "${PROJECT_BINARY_DIR}/${name}.cpp")
    target_link_libraries(${name} PRIVATE warnings sanitizers fmt::fmt)
    target_precompile_headers(${name} PRIVATE
        <algorithm> <array> <chrono> <cmath> <filesystem> <functional> <map> <memory> <optional> <ranges> <set>
        <span> <string> <string_view> <unordered_map> <utility> <variant> <vector> <fmt/format.h> ${ARGN})
endfunction()

# Gives `target` the project's warnings and sanitizers, and the precompiled headers of `pch`.
function(taffyton_configure target pch)
    target_link_libraries(${target} PRIVATE warnings sanitizers fmt::fmt)
    target_precompile_headers(${target} REUSE_FROM ${pch})
endfunction()
