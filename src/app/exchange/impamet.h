#pragma once
#include "exchange/basedataimporter.h"
#include "exchange/passindex.h"
#include "model/registers.h"

// The importer of positions (class 4), a name hierarchy whose parent a row names by its
// "structure".
namespace qor {

// Fields "Ameti nimi" (required), "Ameti kood" (required when the position's Kood column
// is NOT NULL) and "Ameti struktuur". A row:
// 1. the trimmed name; empty gives nothing;
// 2. a non-empty structure names the parent: this pass's positions of that name (without
//    regard to case), a second one rejecting the row "Rohkem kui 1 potentsiaalne
//    ylemstruktuur nimega \"" + structure + "\""; none: the stored positions of that name,
//    exactly one being the parent, else the row is rejected "Struktuuri
//    kindlakstegemine ebaonnestus; vasteid nimele \"" + structure + "\": " + count;
// 3. a position matches when its Name equals the name without regard to case, its Kood the
//    code (when the code column is mapped) and its parent the parent (when the structure
//    column is mapped); the stored positions of the name are tried first, then this pass's;
//    exactly one match is the row's position, unchanged;
// 4. stored positions of the name but none matching while the code or the structure column
//    is not mapped: the row is rejected "Nimega \"" + name + "\" on " + count + " ametit";
// 5. else a new position with the name, code and parent, validated and listed (or logged).
class TAmetinimiBOImporter : public TBaseDataImporter {
 public:
  explicit TAmetinimiBOImporter(std::shared_ptr<TDataMngrFireBirdUIB> dataManager);

  void BeginImport() override;
  void ImportRow(const TFieldArray& fields, vix::opf::IBaseBO& bo) override;

 private:
  TPassIndex<TBOAmet> stored_{false};  // stored positions by Name
  TPassIndex<TBOAmet> made_{true};     // this pass's positions by Name, folded
};

}  // namespace qor
