#pragma once
#include <QByteArray>
#include <QString>
#include <deque>
#include <memory>
#include <vector>

#include "fb/connection.h"
#include "lib/embedded.h"
#include "support/testdb.h"

namespace qor::test {

// A stored upgrade step of a test: its resource name and its text.
template <size_t N>
constexpr vix::res::EmbeddedText Step(const char* name, const char (&text)[N]) {
  return {name, text, N - 1};
}

// A test's own table of upgrade steps, made at run time so that the steps follow the
// version the program requires: Add(from, to, text) stores "US_<from>_<to>.sql" with the
// text (UTF-8); Table() is null-terminated and lives as long as this object.
class StepTable {
 public:
  StepTable& Add(int from, int to, const QString& text);
  StepTable& Add(int from, int to, const QByteArray& text);
  const vix::res::EmbeddedText* Table();

 private:
  std::deque<QByteArray> bytes_;
  std::vector<vix::res::EmbeddedText> table_;
};

// Embedded database files of the product's structure, made once per test program from one
// created file and copied, with the structure version set.
class StartDatabases {
 public:
  // A new file (a copy of the created one) whose SYS_Params row 2 holds `version`.
  QString Make(int version);
  static StartDatabases& Shared();

 private:
  vix::test::TempDir dir_;
  QString template_;
  int count_ = 0;
};

// A further embedded attachment of a database file (as SYSDBA).
std::unique_ptr<vix::fb::Attachment> AttachTo(const QString& database);
// Runs one statement on a database file and commits (embedded, as SYSDBA).
void ExecuteOn(const QString& database, const QString& sql);
// The first column of the first row as a number; -1 without a row.
int QueryIntOn(const QString& database, const QString& sql);
// The first column of the first row as text; empty without a row or for NULL.
QString QueryTextOn(const QString& database, const QString& sql);

}  // namespace qor::test
