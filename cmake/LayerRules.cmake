# The layer rules of the sources: which folder may include which. Run as a script:
#   cmake -DROOT=<folder holding src/> -DWIDGETS=<Qt Widgets header folder>
#         [-DEXPECT=<file>] -P LayerRules.cmake
# Every #include of every .h and .cpp under ROOT/src is read. A file belongs to the layer of
# its folder: lib, fb, opf, opf/firebird, pdf, rep, rep/script; model, schedule, dm, reports,
# exchange, start of src/app; and in the window layer each feature folder is a layer of its
# own, views/<feature> and shell/<feature>. An include belongs to the layer of its folders as
# written ("opf/firebird/fbdm.h", "views/month/kuugraafikwnd.h"; "app/..." is read without its
# "app/"); an include without a folder is the includer's own. A header of Qt Widgets (a file of
# WIDGETS, or <QtWidgets/...>) belongs to the layer "widgets".
#
# Without EXPECT the script fails when any include crosses a forbidden edge and names each
# one as "<file>: <include> (<from> -> <to>)". With EXPECT it fails unless the crossings it
# finds are exactly the lines of that file (the check's own test over a tree of bad includes).

# The core layers: from -> the layers it may not include ("*": every other layer; "views"
# and "shell" stand for all their feature folders).
set(app_layers model schedule dm reports exchange start views shell)
set(forbid_lib "*")
set(forbid_fb opf opf/firebird rep rep/script pdf ${app_layers} widgets)
set(forbid_opf opf/firebird ${app_layers} widgets)
set(forbid_opf/firebird ${app_layers} widgets)
set(forbid_pdf opf opf/firebird ${app_layers} widgets)
set(forbid_rep opf/firebird ${app_layers} widgets)
# The script language has no access of its own to the database or the report framework.
set(forbid_rep/script fb opf opf/firebird pdf rep ${app_layers} widgets)
set(forbid_model schedule dm reports exchange start views shell widgets)
set(forbid_schedule dm reports exchange start views shell widgets)
set(forbid_dm reports exchange start views shell widgets)
set(forbid_reports dm exchange start views shell widgets)
set(forbid_exchange reports start views shell widgets)
set(forbid_start views shell widgets)

# The window layer. The window-free halves (views) may use the core layers but start, and no
# widget; the widgets (shell) may use the core layers, start and the window-free halves.
# Inside each, a feature folder uses the shared window-free folders views/base and
# views/lists (lists uses base), the features it names below (on both sides: shell/F may use
# views/F, shell/G and views/G of each G it names) and, in shell, the common folders kit,
# edits, base, lists and pickers, each of which uses only those before it.
# A new use of another feature is a decision: name it here.
set(views_common base lists)
set(shell_common kit edits base lists pickers)
set(uses_registers)
set(uses_schedule registers)
set(uses_people registers)
set(uses_filters people)
set(uses_security registers filters)
set(uses_reports filters security)
set(uses_monthgrid)
set(uses_monthdetails monthgrid reports)
set(uses_wizards monthgrid filters)
set(uses_month monthgrid monthdetails schedule filters wizards)
set(uses_main month monthgrid monthdetails filters people registers reports schedule security wizards)
set(forbid_views start shell widgets)
set(forbid_shell)

if(NOT ROOT)
  message(FATAL_ERROR "LayerRules.cmake: ROOT not given")
endif()

set(widget_headers)
if(WIDGETS)
  file(GLOB widget_headers RELATIVE "${WIDGETS}" "${WIDGETS}/Q*")
endif()

# The layer of a path below src/ ("app/views/month/x.h") or of an include as written
# ("views/month/x.h"); empty: not a layer (an unknown folder, or no folder).
function(layer_of_path path out)
  set(layer "")
  if(path MATCHES "^app/(.*)$")
    set(path "${CMAKE_MATCH_1}")
  endif()
  if(path MATCHES "^(views|shell)/([a-z0-9_]+)/")
    set(layer "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
  elseif(path MATCHES "^(views|shell)/")
    # a file directly in views/ or shell/ belongs to no feature: a layer nobody may use
    set(layer "${CMAKE_MATCH_1}/-")
  elseif(path MATCHES "^(opf/firebird|rep/script)/")
    set(layer "${CMAKE_MATCH_1}")
  elseif(path MATCHES "^([a-z]+)/")
    list(FIND known_layers "${CMAKE_MATCH_1}" known)
    if(NOT known EQUAL -1)
      set(layer "${CMAKE_MATCH_1}")
    endif()
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# The layer of an include as written (<QWidget>, "opf/firebird/fbdm.h").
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
  else()
    layer_of_path("${text}" layer)
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# Whether `from` may include `to` (two different layers); sets `out` to TRUE or FALSE.
function(may_include from to out)
  set(ok TRUE)
  string(REGEX REPLACE "/.*" "" to_group "${to}")
  if(from MATCHES "^(views|shell)/(.*)$")
    set(side "${CMAKE_MATCH_1}")
    set(feature "${CMAKE_MATCH_2}")
    if(to_group STREQUAL "views" OR to_group STREQUAL "shell")
      string(REGEX REPLACE "^[a-z]+/" "" to_feature "${to}")
      list(FIND shell_common "${feature}" from_common)
      list(FIND shell_common "${to_feature}" to_common)
      list(FIND views_common "${feature}" from_views_common)
      set(to_views_common -1)
      if(to_group STREQUAL "views")
        list(FIND views_common "${to_feature}" to_views_common)
      endif()
      list(FIND uses_${feature} "${to_feature}" named)
      set(ok FALSE)
      if(side STREQUAL "views" AND NOT from_views_common EQUAL -1)
        # a shared views folder -> a shared views folder before it
        if(NOT to_views_common EQUAL -1 AND to_views_common LESS from_views_common)
          set(ok TRUE)
        endif()
      elseif(side STREQUAL "views")
        # views/F -> the shared views folders or a named feature; never shell
        if(to_group STREQUAL "views" AND (NOT to_views_common EQUAL -1 OR NOT named EQUAL -1))
          set(ok TRUE)
        endif()
      elseif(NOT from_common EQUAL -1)
        # a common shell folder -> the shared views folders, or a common shell folder before it
        if(NOT to_views_common EQUAL -1)
          set(ok TRUE)
        elseif(to_group STREQUAL "shell" AND NOT to_common EQUAL -1 AND to_common LESS from_common)
          set(ok TRUE)
        endif()
      else()
        # shell/F -> views/F, the shared views folders, the common shell folders, or a named
        # feature
        if(to STREQUAL "views/${feature}" OR NOT to_views_common EQUAL -1 OR NOT named EQUAL -1)
          set(ok TRUE)
        elseif(to_group STREQUAL "shell" AND NOT to_common EQUAL -1)
          set(ok TRUE)
        endif()
      endif()
    else()
      list(FIND forbid_${side} "${to_group}" bad)
      if(NOT bad EQUAL -1)
        set(ok FALSE)
      endif()
    endif()
  elseif(DEFINED forbid_${from})
    list(FIND forbid_${from} "${to}" bad)
    list(FIND forbid_${from} "${to_group}" bad_group)
    if(NOT bad EQUAL -1 OR NOT bad_group EQUAL -1 OR forbid_${from} STREQUAL "*")
      set(ok FALSE)
    endif()
  endif()
  set(${out} ${ok} PARENT_SCOPE)
endfunction()

# The core layers: the folders of src/ and of src/app/.
file(GLOB known_layers RELATIVE "${ROOT}/src" "${ROOT}/src/*")
file(GLOB app_folders RELATIVE "${ROOT}/src/app" "${ROOT}/src/app/*")
list(APPEND known_layers ${app_folders})

file(GLOB_RECURSE sources RELATIVE "${ROOT}/src" "${ROOT}/src/*.h" "${ROOT}/src/*.cpp")
list(SORT sources)
set(found)
foreach(source IN LISTS sources)
  layer_of_path("${source}" from)
  if(from STREQUAL "")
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
    may_include("${from}" "${to}" ok)
    if(NOT ok)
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
