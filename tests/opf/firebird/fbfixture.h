#pragma once
#include "opf/firebird/fbbom.h"
#include "opf/firebird/fbconnection.h"
#include "opf/firebird/fbdm.h"
#include "support/testdb.h"
#include "testbos.h"

// A data manager over a throw-away embedded database with the framework's test classes
// (9 TTestNamed, 10 TTestNamedEx, 11 TTestItem, 12 TTestOwner) in tables of their own.
namespace vix::opf::test {

class TTestFBManager : public TOPFBaseFireBirdBOM {
 public:
  using TOPFBaseFireBirdBOM::TOPFBaseFireBirdBOM;
  void RegisterClasses(IOPFBOManagerService& service) override;
  using TOPFBaseFireBirdBOM::Methods;
};

class TTestFBDataManager : public TOPFDMFireBirdUIB {
 public:
  using TOPFDMFireBirdUIB::TOPFDMFireBirdUIB;
  std::shared_ptr<TTestFBManager> Manager;

  void LoadBOData(const IAnyBOList&) override {}
  IBaseBO GetCurrentUser() override { return nullptr; }
  IBaseBO GetSystemSetup() override { return nullptr; }

 protected:
  void InitManagers() override;
};

class TTestConnection : public TOPFFireBirdDatabaseConnectionUIB {
 public:
  using TOPFFireBirdDatabaseConnectionUIB::TOPFFireBirdDatabaseConnectionUIB;
  std::shared_ptr<IOPF> GetDataManager() override;
};

// The database (made once per test program) and a connected data manager per test.
class FBFixture {
 public:
  FBFixture();
  ~FBFixture();
  static vix::test::TestDatabase& Database();
  std::shared_ptr<TTestConnection> Connection;
  std::shared_ptr<TTestFBDataManager> DM;
  fb::Attachment& Raw() { return Database().attachment(); }
};

}  // namespace vix::opf::test
