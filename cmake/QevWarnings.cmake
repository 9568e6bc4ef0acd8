# Compiler settings shared by every target: warnings are errors, floats stay single precision and uncontracted.
add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers
    # GCC 12 reports these falsely inside the standard library at -O3.
    -Wno-stringop-overflow -Wno-restrict -Wno-array-bounds -ffp-contract=off -fno-fast-math)
add_compile_definitions(GLM_FORCE_LEFT_HANDED GLM_ENABLE_EXPERIMENTAL)
if(QEV_SANITIZE)
    # The sanitizers' instrumentation makes GCC 12 see uninitialised reads in the standard library that are not there.
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
        -Wno-maybe-uninitialized)
    add_link_options(-fsanitize=address,undefined)
endif()
if(QEV_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
