#pragma once
#include <vector>

#include "exchange/basedataimporter.h"
#include "model/registers.h"

// The importer of analytics codes (class 21), which makes the analytics classes (class 31)
// its rows name and the database does not have.
namespace qor {

// Fields "Nimi" ("Analüütikakoodi nimi", "Analyytikakoodi nimi"; required), "Kood"
// (required when the code's Kood column is NOT NULL), "Klass" ("Analüütikaklass",
// "Analyytikaklass"; required), "Alates" ("kasutusel alates") and "Kuni" ("kasutusel
// kuni"). No options.
//
// The stored analytics classes are read once, when the importer is made. A row: the
// trimmed name (empty gives nothing); the class by its name without regard to case among
// the stored classes, then among the classes this pass made, else a new class with that
// name, validated and kept when valid; no class (no class text, or a new class that is not
// valid): "Klass peab olema maaratud". Every row makes a new code (codes are never
// matched with stored ones): the name, the class, and the code, start and end where their
// columns are mapped (an empty end is open); validated and listed (or logged).
//
// The classes the pass made are the one list saved before the codes, in the same
// transaction; the next pass forgets them.
class TAnalyytikakoodBOImporter : public TBaseDataImporter {
 public:
  explicit TAnalyytikakoodBOImporter(std::shared_ptr<TDataMngrFireBirdUIB> dataManager);

  void BeginImport() override;
  void ImportRow(const TFieldArray& fields, vix::opf::IBaseBO& bo) override;
  int ExtraListCount() const override { return created_.empty() ? 0 : 1; }
  vix::opf::IAnyBOList ExtraList(int index) const override;

 private:
  IBOAnalyytikaKlass ClassOf(const QString& name);

  std::vector<IBOAnalyytikaKlass> loaded_;   // the stored classes
  std::vector<IBOAnalyytikaKlass> created_;  // the classes this pass made
};

}  // namespace qor
