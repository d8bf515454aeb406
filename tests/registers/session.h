#pragma once
#include <QStringList>
#include <initializer_list>
#include <utility>

#include "dm/dm.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "opf/validity.h"
#include "support/dmsession.h"
#include "support/testdb.h"

// The shared throw-away database of the register tests and a data manager session on it.
namespace qor::test {

vix::test::TestDatabase& Db();

// A connection and data manager as the administrator on the test database.
struct Session : DmSession {
  Session();
};

// Runs one statement on the test database with integer parameters bound by name.
void Exec(const QString& sql, std::initializer_list<std::pair<const char16_t*, int>> params = {});
// The first column of the first row as text ("<NULL>" for NULL, "<none>" without a row).
QString Scalar(const QString& sql, std::initializer_list<std::pair<const char16_t*, int>> params = {});

// The findings of IsValid, one "kind|property|message" text each, in order.
QStringList Findings(vix::opf::TBaseBO& bo);

}  // namespace qor::test
