#pragma once
#include "exchange/basedataimporter.h"
#include "exchange/passindex.h"
#include "opf/namedbo.h"

// Importers of plain named register items of a class given at creation (analytics classes,
// extra-pay kinds).
namespace qor {

// One field: the class's caption (alternative name: the caption + " nimi"), required. A row
// names an item: the stored items of that name (exactly, as the database compares) are
// looked up in the pass's index of the class; none: an item of this pass whose name equals
// it without regard to case, else a new item with the name, validated and listed (or
// logged and dropped); one: that item, unchanged; more than one: the row is logged
// "Nimega \"" + name + "\" on " + count + " kirjet" and gives nothing. A trimmed empty
// name gives nothing.
class TNamedBOImporter : public TBaseDataImporter {
 public:
  TNamedBOImporter(std::shared_ptr<TDataMngrFireBirdUIB> dataManager, const vix::opf::TGUID& classGUID);

  void BeginImport() override;
  void ImportRow(const TFieldArray& fields, vix::opf::IBaseBO& bo) override;

  const vix::opf::TGUID& ItemClass() const { return class_; }

 protected:
  // Fills a new item from the row before it is validated (the base: nothing; the name is set).
  virtual void FillNew(vix::opf::TBaseNamedBO& item, const TFieldArray& fields);
  // An item of this pass met again by a later row (the base: nothing).
  virtual void MetAgain(const std::shared_ptr<vix::opf::TBaseNamedBO>& item, const TFieldArray& fields);

 private:
  vix::opf::TGUID class_;
  TPassIndex<vix::opf::TBaseNamedBO> stored_{false};  // stored items by Name
  TPassIndex<vix::opf::TBaseNamedBO> made_{true};     // this pass's items by Name, folded
};

// Adds a second field: the caption + " kood", required when the class's Kood column is NOT
// NULL. A new item takes the row's code (before it is validated); an item of this pass
// without a code takes the code of a later row that has one.
class TNamedExBOImporter : public TNamedBOImporter {
 public:
  TNamedExBOImporter(std::shared_ptr<TDataMngrFireBirdUIB> dataManager, const vix::opf::TGUID& classGUID);

 protected:
  void FillNew(vix::opf::TBaseNamedBO& item, const TFieldArray& fields) override;
  void MetAgain(const std::shared_ptr<vix::opf::TBaseNamedBO>& item, const TFieldArray& fields) override;
};

}  // namespace qor
