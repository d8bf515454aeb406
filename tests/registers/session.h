#pragma once
#include <QStringList>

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
using Session = SessionOn<Db>;

// The names of a list of named objects, in order.
QStringList Names(const vix::opf::IAnyBOList& list);

}  // namespace qor::test
