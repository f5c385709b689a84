# The warning policy of every target: -Wall -Wextra everywhere, and with
# VELTRAND_WERROR (scripts/test.sh and CI) any warning stops the build.
add_compile_options(-Wall -Wextra)
if(VELTRAND_WERROR)
  add_compile_options(-Werror)
endif()

# GCC 12 reports -Wrestrict on `"text" + std::string(...)` and on assigning a
# literal to a string: both inline a replace at offset 0 whose bounds it
# misjudges (GCC bug 105651). The alarm is false wherever it fires and comes and
# goes with inlining (-O3 shows it, -O2 and -O0 do not), so it is off for every
# source built by GCC 12 and stays on for every other compiler.
set(veltrand_gcc12 $<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_GREATER_EQUAL:$<CXX_COMPILER_VERSION>,12>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>)
add_compile_options($<$<AND:$<COMPILE_LANGUAGE:CXX>,${veltrand_gcc12}>:-Wno-restrict>)
unset(veltrand_gcc12)
