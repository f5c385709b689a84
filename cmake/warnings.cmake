# GCC 12 at -O3 reports -Wrestrict on `"text" + std::string(...)` and on assigning
# a literal to a string (both inline a replace at offset 0, whose bounds GCC
# misjudges; GCC bug 105651). The code is sound; the warning is switched off for
# the files where it fires, with GCC 12 only. Only -O3 (Release) shows it, not the
# -O2 and -O0 builds of CI: when a Release build reports it in another file, add
# that file with veltrand_restrict_false_alarm next to its target.

# veltrand_restrict_false_alarm(FILE...): sources of this folder that hit it.
function(veltrand_restrict_false_alarm)
  set(gcc12 $<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_GREATER_EQUAL:$<CXX_COMPILER_VERSION>,12>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>)
  set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS $<${gcc12}:-Wno-restrict>)
endfunction()
