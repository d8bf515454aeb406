#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "exchange/basedataimporter.h"
#include "exchange/importtable.h"
#include "fb/connection.h"
#include "support/dmsession.h"
#include "support/testdb.h"

// The throw-away database of the import tests, a session on it, files written into
// temporary folders, rows of text, and the program's own database for command mode.
namespace qor::test {

// The product's database with T_ImportTypes (one row of every column type the database
// source reads, and a row of NULLs), positions' Name and extra-pay kinds' ExtID NOT NULL;
// calendar 300, norm-hours method 330 "E-R", work-hours methods 700 "Algus" and 701 "Täpne"
// (with hour kinds 600 and 601), restrictions 750 "Tavaline".
vix::test::TestDatabase& Db();
using Session = SessionOn<Db>;

// Writes `bytes` to `folder`/`name` (folders made as needed); answers the path.
QString WriteFile(const QString& folder, const QString& name, const QByteArray& bytes);
QByteArray ReadFile(const QString& path);

// The table's cells as texts row by row ("<empty>" for an empty value), and the column names.
QList<QStringList> Cells(const TImportTable& table);

// Removes every position.
void ClearPositions();
// Removes every person (with contracts, annexes and balances), subunit and position.
void ClearPeople();

// A source of text columns; an empty text is an empty value.
std::unique_ptr<TImportDataSet> Rows(const QStringList& columns, const QList<QStringList>& rows);
// The log after its header.
QStringList LogLines(const TBaseDataImporter& importer);
// One row pass (as ImportRows) that answers each row's object (nullptr: none).
std::vector<vix::opf::IBaseBO> ImportEach(TBaseDataImporter& importer, TImportDataSet& data);

// A database file of the product's structure that no attachment of this process holds,
// for the program itself to open: its rows read and written by statements of their own.
class ProgramDatabase {
 public:
  ProgramDatabase();
  const QString& File() const { return params_.database; }
  const vix::fb::ConnectParams& Params() const { return params_; }
  // The rows of `sql`, columns joined by "|" ("NULL" for NULL), rows by ";".
  QString Query(const QString& sql) const;
  void Execute(const QString& sql) const;

 private:
  vix::test::TempDir dir_;
  vix::fb::ConnectParams params_;
};

struct TProgramRun {
  int exitCode = -1;
  QString errors;
};
// The program in command mode on `db` as the administrator: "cmd=<setupFile>".
TProgramRun RunProgram(const ProgramDatabase& db, const QString& setupFile);

}  // namespace qor::test
