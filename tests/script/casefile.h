#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

// Script test cases kept in text files, many to a file. A file is a sequence of sections,
// each opened by a line starting with "//== ":
//
//   //== case <title>       the script of a new case, as a code item
//   //== template <title>   the script of a new case, as a template
//   //== item <name>        an item the case's script includes by that name
//   //== output             the exact output of the run
//   //== messages           the exact messages of compiling or running, one per line
//
// A section's text is its lines joined with "\n" (so an expected output that ends with a
// line break ends with an empty line). The script is the item "main"; its line 1 is the line
// after its header. A case without a messages section expects none; without an output
// section its output is not checked.
namespace vix::script::test {

struct ScriptCase {
  QString file;  // the file's base name
  int line = 0;  // the line of the case's header
  QString title;
  bool isTemplate = false;
  QByteArray script;
  QList<QPair<QString, QByteArray>> items;
  std::optional<QString> output;
  QString messages;
};

// The cases of one file's text. Throws std::runtime_error for a file that does not follow
// the format (a section before the first case, an unknown header).
std::vector<ScriptCase> ParseCaseFile(const QString& fileName, const QByteArray& text);

// The cases of every "*.cases" file of `dir`, by file name.
std::vector<ScriptCase> LoadCaseDir(const QString& dir);

}  // namespace vix::script::test
