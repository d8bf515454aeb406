# Precompiled headers. Nearly every source includes the same outside headers (the C++
# library, Qt, GoogleTest); parsing them is a third of a source's compile. They are compiled
# once per kind of target, in a holder target of their own, and every library and program of
# that kind reuses the holder's result (REUSE_FROM):
#   core          Qt Core, no widgets, no GoogleTest (the core libraries, views, tools)
#   widgets       with Qt Widgets (shell, the programs and benchmarks of windows)
#   test          a test program without widgets
#   widgets_test  a window test program
# A target's kind follows from what it links (directly or through other targets); a target
# that does not link Qt Core and the project's options (vix_options) gets none. The compiler takes a precompiled header only when the
# compile options it was made with match (-Winvalid-pch, which CMake adds, warns when it is
# refused, and a warning fails the set-up), so a holder links what its kind's targets link.
# Project headers stay out: a change of one would recompile every target of the kind.
#
# VIX_PCH is off by default under a compiler cache (CMAKE_CXX_COMPILER_LAUNCHER, such as
# ccache): a precompiled header differs from one build to the next, and every compile that
# reads it would miss the cache. CI and a new user's first build have no cache.

if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(_vix_pch_default OFF)
else()
  set(_vix_pch_default ON)
endif()
option(VIX_PCH "Precompiled headers of the outside headers (off by default under a compiler cache)"
       ${_vix_pch_default})

set(VIX_PCH_STD
  <algorithm> <array> <cmath> <cstdint> <cstring> <functional> <limits> <map> <memory> <optional>
  <set> <span> <string> <string_view> <unordered_map> <unordered_set> <utility> <variant> <vector>)
set(VIX_PCH_CORE ${VIX_PCH_STD}
  <QAbstractItemModel> <QAbstractTableModel> <QBuffer> <QByteArray> <QDate> <QDateTime> <QDir>
  <QEvent> <QFile> <QHash> <QIODevice> <QList> <QMap> <QObject> <QPointer> <QSet> <QString>
  <QStringList> <QStringView> <QTimer> <QUuid> <QVariant> <QtEndian>)
set(VIX_PCH_WIDGETS
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QHBoxLayout>
  <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QMessageBox> <QPainter> <QPushButton>
  <QSpinBox> <QToolButton> <QTreeView> <QTreeWidget> <QVBoxLayout> <QWidget>)
set(VIX_PCH_TEST <gtest/gtest.h>)

# The holder of a kind: an object library of one empty source that makes the header.
function(_vix_pch_holder kind out)
  set(holder vix_pch_${kind})
  if(NOT TARGET ${holder})
    set(source "${PROJECT_BINARY_DIR}/vix_pch_holder.cpp")
    if(NOT EXISTS "${source}")
      file(WRITE "${source}" "// The precompiled headers' holder targets compile this empty source.\n")
    endif()
    add_library(${holder} OBJECT "${source}")
    set(headers ${VIX_PCH_CORE})
    target_link_libraries(${holder} PRIVATE vix_options Qt6::Core)
    if(kind MATCHES "widgets")
      list(APPEND headers ${VIX_PCH_WIDGETS})
      target_link_libraries(${holder} PRIVATE Qt6::Widgets)
    endif()
    if(kind MATCHES "test")
      list(APPEND headers ${VIX_PCH_TEST})
      target_link_libraries(${holder} PRIVATE GTest::gtest)
    endif()
    target_precompile_headers(${holder} PRIVATE ${headers})
  endif()
  set(${out} ${holder} PARENT_SCOPE)
endfunction()

# The targets a target links, directly or through others (imported ones included), in the
# global property VIX_PCH_LINKS_<target>.
function(_vix_pch_links target out)
  get_property(known GLOBAL PROPERTY VIX_PCH_LINKS_${target} SET)
  if(known)
    get_property(links GLOBAL PROPERTY VIX_PCH_LINKS_${target})
    set(${out} ${links} PARENT_SCOPE)
    return()
  endif()
  set(links "")
  set(direct "")
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(own ${target} LINK_LIBRARIES)
    if(own)
      list(APPEND direct ${own})
    endif()
  endif()
  get_target_property(iface ${target} INTERFACE_LINK_LIBRARIES)
  if(iface)
    list(APPEND direct ${iface})
  endif()
  foreach(item IN LISTS direct)
    if(item MATCHES "^\\$<LINK_ONLY:([^>]+)>$")
      set(item "${CMAKE_MATCH_1}")
    endif()
    if(item MATCHES "^::@" OR item MATCHES "\\$<")
      continue()
    endif()
    if(TARGET ${item} AND NOT item IN_LIST links)
      get_target_property(aliased ${item} ALIASED_TARGET)
      if(aliased)
        set(item ${aliased})
      endif()
      list(APPEND links ${item})
      _vix_pch_links(${item} more)
      list(APPEND links ${more})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES links)
  set_property(GLOBAL PROPERTY VIX_PCH_LINKS_${target} ${links})
  set(${out} ${links} PARENT_SCOPE)
endfunction()

# The library and program targets defined in `dir` and the folders below it.
function(_vix_pch_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _vix_pch_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# vix_precompile_headers(): every library and program of the project reuses the precompiled
# headers of its kind (called once, at the end of the top folder's CMakeLists.txt). A target
# opts out with the property VIX_NO_PCH.
function(vix_precompile_headers)
  if(NOT VIX_PCH)
    return()
  endif()
  _vix_pch_targets(${PROJECT_SOURCE_DIR} targets)
  get_directory_property(common_options DIRECTORY ${PROJECT_SOURCE_DIR} COMPILE_OPTIONS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(opt_out ${target} VIX_NO_PCH)
    # Compile options of its own (the fuzz targets' -fsanitize=fuzzer) do not match a holder.
    get_target_property(options ${target} COMPILE_OPTIONS)
    if(options)
      list(REMOVE_ITEM options ${common_options})
    endif()
    if(opt_out OR target MATCHES "^vix_pch_" OR options)
      continue()
    endif()
    _vix_pch_links(${target} links)
    # The holders are compiled with the project's common options (vix_options: QT_NO_KEYWORDS).
    if(NOT "Qt6::Core" IN_LIST links OR NOT "vix_options" IN_LIST links)
      continue()
    endif()
    set(kind core)
    if("Qt6::Widgets" IN_LIST links)
      set(kind widgets)
    endif()
    if("GTest::gtest" IN_LIST links)
      if(kind STREQUAL "widgets")
        set(kind widgets_test)
      else()
        set(kind test)
      endif()
    endif()
    _vix_pch_holder(${kind} holder)
    target_precompile_headers(${target} REUSE_FROM ${holder})
  endforeach()
endfunction()
