# Links with lld where the compiler can use it: the test programs with their sanitizers and
# debug information link several times faster than with the default linker.
# Debug information is written compressed, in objects and in programs: a test build with
# sanitizers takes a third of the disk it would otherwise.
include(CheckLinkerFlag)
include(CheckCXXCompilerFlag)
check_linker_flag(CXX -fuse-ld=lld VIX_HAVE_LLD)
if(VIX_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
check_cxx_compiler_flag(-gz=zlib VIX_HAVE_GZ)
if(VIX_HAVE_GZ)
  add_compile_options(-gz=zlib)
  if(VIX_HAVE_LLD)
    check_linker_flag(CXX "-fuse-ld=lld;LINKER:--compress-debug-sections=zlib" VIX_HAVE_LD_GZ)
  else()
    check_linker_flag(CXX "LINKER:--compress-debug-sections=zlib" VIX_HAVE_LD_GZ)
  endif()
  if(VIX_HAVE_LD_GZ)
    add_link_options(LINKER:--compress-debug-sections=zlib)
  endif()
endif()
