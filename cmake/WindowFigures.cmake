# Figures of the window layer that must not grow back. Run as a script:
#   cmake -DROOT=<folder holding src/> -P WindowFigures.cmake
# - "today" in window code comes from the program context's clock (WindowToday,
#   shell/base/appcontext.h): QDate::currentDate stands in at most 3 places of src/app/shell;
# - the main window's source (shell/main/fqormainwnd.cpp) has at most 450 lines;
# - a widget source works with the business objects through its window-free half in
#   src/app/views: only main.cpp (the program's start) includes a dm/ or schedule/ header. A
#   source that starts to include one fails, and a source of the list that no longer does
#   must leave the list.
cmake_policy(VERSION 3.20)
set(max_current_date 3)
set(max_main_window_lines 450)
set(business_includers shell/main/main.cpp)

set(app "${ROOT}/src/app")
set(failures "")
file(GLOB_RECURSE sources RELATIVE "${app}" "${app}/shell/*.h" "${app}/shell/*.cpp")
list(SORT sources)
set(current_date 0)
set(includers "")
foreach(source IN LISTS sources)
  file(READ "${app}/${source}" text)
  string(REGEX MATCHALL "QDate::currentDate" found "${text}")
  list(LENGTH found n)
  math(EXPR current_date "${current_date} + ${n}")
  if(text MATCHES "#include \"(app/)?(dm|schedule)/")
    list(APPEND includers "${source}")
  endif()
endforeach()

if(current_date GREATER max_current_date)
  string(APPEND failures "QDate::currentDate stands in ${current_date} places of src/app/shell (at most ${max_current_date}): read the context's clock (WindowToday)\n")
endif()
file(READ "${app}/shell/main/fqormainwnd.cpp" main_window)
string(REGEX MATCHALL "\n" lines "${main_window}")
list(LENGTH lines line_count)
if(line_count GREATER max_main_window_lines)
  string(APPEND failures "shell/main/fqormainwnd.cpp has ${line_count} lines (at most ${max_main_window_lines})\n")
endif()
foreach(source IN LISTS includers)
  if(NOT source IN_LIST business_includers)
    string(APPEND failures "${source} includes a dm/ or schedule/ header: move that work to its window-free half in views\n")
  endif()
endforeach()
foreach(source IN LISTS business_includers)
  if(NOT source IN_LIST includers)
    string(APPEND failures "${source} no longer includes a dm/ or schedule/ header: drop it from the list of cmake/WindowFigures.cmake\n")
  endif()
endforeach()

list(LENGTH includers includer_count)
message(STATUS "QDate::currentDate in shell: ${current_date}; fqormainwnd.cpp: ${line_count} lines; shell sources including dm/ or schedule/: ${includer_count}")
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
