#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

#include "rep/script/script.h"

// Compiling and running a script the way the tests do: the script is the item "main", its
// includes come from a list of named items, the clock stands at 31.03.2016 12:00.
namespace vix::script::test {

inline constexpr double kTestNow = 42460.5;

struct CaseRun {
  QString output;
  QString messages;  // one per line, without a final line break
};

CaseRun RunSource(const QByteArray& script, SourceKind kind, const QList<QPair<QString, QByteArray>>& items = {},
                  std::function<bool()> cancel = {});

// The output bytes of a run (for byte-exact checks); messages must be none.
QByteArray RunBytes(const QByteArray& script, SourceKind kind, const QList<QPair<QString, QByteArray>>& items = {});

}  // namespace vix::script::test
