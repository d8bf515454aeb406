#pragma once
#include <memory>

#include "model/classtable.h"

namespace vix::opf {
class TBOClass;
class IOPFBOManager;
class IOPFBOManagerService;
}  // namespace vix::opf

// The business-object class of every class id, and the registration of a manager's
// classes with the data manager. Both know the classes of the model and of the schedule
// side, so they live here, above the model.
namespace qor {

// The class reference of class id `id` (TBOIsik::StaticClass() for 1, ...); nullptr
// outside 0..58.
const vix::opf::TBOClass* BOClassOf(int id);

// Registers the classes of manager `which` in the class table's registration order: for
// each, the record of NewBOInfo(manager, class, caption, column map, table) under the
// class's GUID. The uncached classes (vacation balances, 48; report settings, 36) get a
// TBOCacheNOP. A refusal of the data manager (EOPFError: a bad record, an id registered
// twice) passes on; the classes registered before it stay registered.
void RegisterClasses(BOManager which, const std::shared_ptr<vix::opf::IOPFBOManager>& manager,
                     vix::opf::IOPFBOManagerService& service);

}  // namespace qor
