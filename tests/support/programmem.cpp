#include "support/programmem.h"

#include <vector>

#include "model/classtable.h"
#include "schedule/registerclasses.h"

namespace qor::test {

namespace {

// An in-memory manager that registers one of the program's managers' classes.
class ProgramMemManager : public vix::opf::test::TMemBOManager {
 public:
  ProgramMemManager(vix::opf::test::TMemDatabase& db, BOManager which) : TMemBOManager(db), which_(which) {}
  void RegisterClasses(vix::opf::IOPFBOManagerService& service) override {
    TMemBOManager::RegisterClasses(service);  // binds the generic methods to the service
    qor::RegisterClasses(which_, shared_from_this(), service);
  }

 private:
  BOManager which_;
};

}  // namespace

std::shared_ptr<vix::opf::test::TMemDataManager> ProgramDataManager(vix::opf::test::TMemDatabase& db) {
  std::vector<std::shared_ptr<vix::opf::IOPFBOManager>> managers;
  for (BOManager m : {BOManager::Registers, BOManager::Schedule, BOManager::System})
    managers.push_back(std::make_shared<ProgramMemManager>(db, m));
  return vix::opf::MakeDataManager<vix::opf::test::TMemDataManager>(db, managers);
}

}  // namespace qor::test
