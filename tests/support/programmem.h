#pragma once
// The program's business-object classes in an in-memory data manager, for tests of the
// classes and of schedule objects that need no database.
#include <memory>

#include "support/memopf.h"

namespace qor::test {

// A data manager over `db` with the classes of the program's three managers (registers,
// schedule and system), each registered from the class table with the in-memory generic
// load, save and delete.
std::shared_ptr<vix::opf::test::TMemDataManager> ProgramDataManager(vix::opf::test::TMemDatabase& db);

}  // namespace qor::test
