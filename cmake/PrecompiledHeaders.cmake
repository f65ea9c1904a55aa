# Precompiled headers: the standard library, Qt and QCoro headers most files
# include, parsed once for a group of targets (REUSE_FROM) instead of once per
# file. The one the layers share holds QtCore alone, so it hands no layer a
# module it may not use. Configure with -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON
# to check that every file still includes what it uses.

set(vantoro_pch_std <algorithm> <array> <cmath> <functional> <memory> <optional> <vector>)
set(vantoro_pch_core
  <QByteArray> <QHash> <QJsonArray> <QJsonDocument> <QJsonObject> <QList> <QObject>
  <QPointer> <QSet> <QString> <QStringList> <QTimer>)
set(vantoro_pch_qcoro <QCoroTask>)
set(vantoro_pch_gui <QColor> <QImage> <QPainter> <QPainterPath> <QRectF>)
# QtTest brings all of QtCore, and the test helpers of each module linked.
set(vantoro_pch_test <QtTest>)

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # gcc silently parses the headers again when a precompiled one does not fit.
  add_compile_options(-Winvalid-pch)
elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # Without it the header records the files' times, and one restored from
  # ccache is refused after a checkout touched them.
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()

# vantoro_precompile(SETS std core ... TARGETS first others...): the first
# target builds the header from the named sets, the others reuse it.
function(vantoro_precompile)
  cmake_parse_arguments(PCH "" "" "SETS;TARGETS" ${ARGN})
  set(headers "")
  foreach(name IN LISTS PCH_SETS)
    list(APPEND headers ${vantoro_pch_${name}})
  endforeach()
  set(targets "")
  foreach(target IN LISTS PCH_TARGETS)
    if(TARGET ${target})
      list(APPEND targets ${target})
    endif()
  endforeach()
  list(POP_FRONT targets first)
  target_precompile_headers(${first} PRIVATE ${headers})
  foreach(target IN LISTS targets)
    target_precompile_headers(${target} REUSE_FROM ${first})
  endforeach()
endfunction()
