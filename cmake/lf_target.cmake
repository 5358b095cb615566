# One place for the flags every target of the project builds with.
# The model's results are fixed to the last digit, so the compiler must not
# contract a*b+c into a fused multiply-add nor rewrite floating-point
# expressions (no fast-math, no -march=native).
function(lf_configure_target target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -ffp-contract=off)
    if(LF_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all
                                                 -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
endfunction()

# A GoogleTest executable registered with CTest.
function(lf_add_test name)
    add_executable(${name} ${ARGN})
    lf_configure_target(${name})
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
