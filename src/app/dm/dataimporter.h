#pragma once
#include "opf/bolist.h"
#include "opf/guid.h"

// What an importer of the import wizard or the command mode hands to the save.
namespace qor {

// An importer after it read its data source: the objects of its class (the main list) and
// the objects of other classes they refer to (the lists of referenced objects, each of one
// class). The save writes the referenced lists first, in index order, then the main list;
// it only reads the importer.
class IDataImporter {
 public:
  virtual ~IDataImporter() = default;
  // The class GUID of the objects in the main list.
  virtual vix::opf::TGUID GetClassGUID() const = 0;
  virtual vix::opf::IAnyBOList GetMainList() const = 0;
  virtual int GetReferencedListCount() const = 0;
  // The list of referenced objects at `index` (0 <= index < GetReferencedListCount()); may be
  // empty or nullptr.
  virtual vix::opf::IAnyBOList GetReferencedList(int index) const = 0;
};

}  // namespace qor
