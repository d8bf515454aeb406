# Common compile options of every target of the project.
add_library(vix_options INTERFACE)
target_compile_options(vix_options INTERFACE -Wall -Wextra)
if(VIX_WERROR)
  target_compile_options(vix_options INTERFACE -Werror)
endif()
target_compile_definitions(vix_options INTERFACE QT_NO_KEYWORDS)
