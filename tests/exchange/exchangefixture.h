#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "exchange/importtable.h"
#include "support/dmsession.h"
#include "support/testdb.h"

// The throw-away database of the import tests, a session on it, and files written into
// temporary folders.
namespace qor::test {

// The product's database with T_ImportTypes (one row of every column type the database
// source reads, and a row of NULLs), positions' Name and extra-pay kinds' ExtID NOT NULL.
vix::test::TestDatabase& Db();
using Session = SessionOn<Db>;

// Writes `bytes` to `folder`/`name` (folders made as needed); answers the path.
QString WriteFile(const QString& folder, const QString& name, const QByteArray& bytes);
QByteArray ReadFile(const QString& path);

// The table's cells as texts row by row ("<empty>" for an empty value), and the column names.
QList<QStringList> Cells(const TImportTable& table);

// Removes every position.
void ClearPositions();

}  // namespace qor::test
