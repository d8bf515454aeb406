/*
 * Gives tests a data manager over an in-memory database. The Add methods write rows straight into
 * the tables and return their identities, creating no object; Named and NewNamed then get objects
 * through the data manager. SetUp has to run first, as dm is empty until then.
 */
#pragma once
#include <gtest/gtest.h>

#include "support/expect_throw.h"
#include "support/memopf.h"
#include "testbos.h"
#include "testworld.h"

namespace vix::opf::test {

// A data manager over memory with the four test classes (MakeTestDataManager).
class OpfTest : public ::testing::Test {
 protected:
  void SetUp() override { dm = MakeTestDataManager(db, bom); }

  TBOID AddNamed(const QString& name) {
    return db.Insert(QStringLiteral("TAB_Named"), {{QStringLiteral("Name"), TVariant(name)}});
  }
  TBOID AddOwner(const QString& name) {
    return db.Insert(QStringLiteral("TAB_Owner"), {{QStringLiteral("Name"), TVariant(name)}});
  }
  TBOID AddItem(TBOID owner, std::int32_t arv) {
    return db.Insert(QStringLiteral("TAB_Item"),
                     {{QStringLiteral("Omanik"), TVariant(owner)}, {QStringLiteral("Arv"), TVariant(arv)}});
  }
  std::shared_ptr<TTestNamed> Named(TBOID id) { return GetBOOf<TTestNamed>(*dm, id); }
  std::shared_ptr<TTestNamed> NewNamed(const QString& name) {
    auto bo = NewBOOf<TTestNamed>(*dm);
    // The object is not saved, so the database has no row for it.
    bo->Name.Set(name);
    return bo;
  }
  TBaseBOCache& CacheOf(const TBOClass& cls) { return *dm->GetInfo(cls.GUID())->Cache; }

  // Declared before bom, whose initializer takes it: members are built in this order and destroyed
  // in reverse.
  TMemDatabase db;
  std::shared_ptr<TMemBOManager> bom = std::make_shared<TMemBOManager>(db);
  std::shared_ptr<TMemDataManager> dm;
};

}  // namespace vix::opf::test
