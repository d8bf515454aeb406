# Links with lld where the compiler can use it: the test programs with their sanitizers and
# debug information link several times faster than with the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld VIX_HAVE_LLD)
if(VIX_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
