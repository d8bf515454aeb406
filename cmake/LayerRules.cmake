# The layer rules of the sources: which folder may not include which. Run as a script:
#   cmake -DROOT=<folder holding src/> -DWIDGETS=<Qt Widgets header folder>
#         [-DEXPECT=<file>] -P LayerRules.cmake
# Every #include of every .h and .cpp under ROOT/src is read. An include "a/b.h" belongs to
# the layer of its first folder (lib, fb, opf, opf/firebird, pdf; model, schedule, dm, views,
# start, shell of src/app); an include without a folder is the includer's own. A header of
# Qt Widgets (a file of WIDGETS, or <QtWidgets/...>) belongs to the layer "widgets".
#
# Without EXPECT the script fails when any include crosses a forbidden edge and names each
# one as "<file>: <include> (<from> -> <to>)". With EXPECT it fails unless the crossings it
# finds are exactly the lines of that file (the check's own test over a tree of bad includes).

# Forbidden edges: from -> the layers it may not include ("*": every other layer).
set(app_layers model schedule dm views start shell)
set(forbid_lib "*")
set(forbid_fb opf opf/firebird ${app_layers} widgets)
set(forbid_opf opf/firebird ${app_layers} widgets)
set(forbid_opf/firebird ${app_layers} widgets)
set(forbid_pdf opf opf/firebird ${app_layers} widgets)
set(forbid_model schedule dm views start shell widgets)
set(forbid_schedule dm views start shell widgets)
set(forbid_dm views start shell widgets)
set(forbid_views shell widgets)
set(forbid_start shell widgets)
set(forbid_shell)

if(NOT ROOT)
  message(FATAL_ERROR "LayerRules.cmake: ROOT not given")
endif()

set(widget_headers)
if(WIDGETS)
  file(GLOB widget_headers RELATIVE "${WIDGETS}" "${WIDGETS}/Q*")
endif()

# The layer of a file under src/, by its path relative to src/.
function(layer_of_path path out)
  set(layer "")
  if(path MATCHES "^app/([a-z]+)/")
    set(layer "${CMAKE_MATCH_1}")
  elseif(path MATCHES "^opf/firebird/")
    set(layer "opf/firebird")
  elseif(path MATCHES "^([a-z]+)/")
    set(layer "${CMAKE_MATCH_1}")
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# The layer of an include as written ("opf/firebird/fbdm.h", <QWidget>); empty: unknown or
# the includer's own folder.
function(layer_of_include text angled out)
  set(layer "")
  if(angled)
    if(text MATCHES "^QtWidgets(/|$)")
      set(layer widgets)
    else()
      list(FIND widget_headers "${text}" found)
      if(NOT found EQUAL -1)
        set(layer widgets)
      endif()
    endif()
  elseif(text MATCHES "^opf/firebird/")
    set(layer "opf/firebird")
  elseif(text MATCHES "^([a-z]+)/")
    list(FIND layers "${CMAKE_MATCH_1}" known)
    if(NOT known EQUAL -1)
      set(layer "${CMAKE_MATCH_1}")
    endif()
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# The layers: the folders of src/ and of src/app/.
file(GLOB layers RELATIVE "${ROOT}/src" "${ROOT}/src/*")
file(GLOB app_folders RELATIVE "${ROOT}/src/app" "${ROOT}/src/app/*")
list(APPEND layers ${app_folders})

file(GLOB_RECURSE sources RELATIVE "${ROOT}/src" "${ROOT}/src/*.h" "${ROOT}/src/*.cpp")
list(SORT sources)
set(found)
foreach(source IN LISTS sources)
  layer_of_path("${source}" from)
  if(from STREQUAL "" OR NOT DEFINED forbid_${from})
    continue()
  endif()
  file(STRINGS "${ROOT}/src/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    set(angled FALSE)
    if(CMAKE_MATCH_1 STREQUAL "<")
      set(angled TRUE)
    endif()
    set(text "${CMAKE_MATCH_2}")
    layer_of_include("${text}" ${angled} to)
    if(to STREQUAL "" OR to STREQUAL from)
      continue()
    endif()
    list(FIND forbid_${from} "${to}" bad)
    if(NOT bad EQUAL -1 OR forbid_${from} STREQUAL "*")
      list(APPEND found "src/${source}: ${text} (${from} -> ${to})")
    endif()
  endforeach()
endforeach()

if(DEFINED EXPECT)
  file(STRINGS "${EXPECT}" expected)
  list(SORT expected)
  list(SORT found)
  if(NOT found STREQUAL expected)
    string(REPLACE ";" "\n  " f "${found}")
    string(REPLACE ";" "\n  " e "${expected}")
    message(FATAL_ERROR "Layer rules: found\n  ${f}\nbut expected\n  ${e}")
  endif()
  list(LENGTH found count)
  message(STATUS "Layer rules: the ${count} expected crossings were found")
elseif(found)
  string(REPLACE ";" "\n  " f "${found}")
  message(FATAL_ERROR "Includes across a forbidden layer edge:\n  ${f}")
else()
  list(LENGTH sources count)
  message(STATUS "Layer rules hold in ${count} files")
endif()
