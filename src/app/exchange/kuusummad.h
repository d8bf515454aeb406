#pragma once
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "exchange/xmlexport.h"
#include "schedule/botleplisa.h"
#include "schedule/tootajamatcher.h"
#include "schedule/userrights.h"

namespace vix::opf {
class IOPF;
class IProgressIndicator;
}  // namespace vix::opf

// The monthly-sums file "kuu_summad": one month's working-time figures of a set of
// contract annexes for another system (payroll): per person, contract and annex what the
// user may see, the annexes' sums by subunit, pay type and analytics codes, the contracts'
// overtime, norm and planned hours and the configured sum lists, the absences, and the
// register section of every object the file refers to. UTF-8 without a byte-order mark,
// no whitespace between elements.
namespace qor {

class TCalcVariable;
class IBaseAnalyytikaKombinatsiooniElement;
class IGraafikugaObjekt;

class TXMLExporterKuuSummad final : public TBaseQORXMLExporter<TBOToolepinguLisa> {
 public:
  // Loads the calculated variables 2, 3, 4, 5 and 9, the annex sum list (1, 8 and 7 by
  // identity, then the settings' "LLGr"), the annex extra-pay list (10, then "LLLT"), the
  // contract lists "TLGr" and "TLLT", registers every hour kind and makes the absence
  // matcher (work types of the classes tlPuhkus, tlHaigus, tlPeatatud, tlPuudumine). A
  // variable missing from the database raises the data manager's load error. `user`
  // (UserName) and `rights` (the fields and extra pay the user may see) are the current
  // user's; `indicator` may be nullptr. Everything outlives the exporter.
  TXMLExporterKuuSummad(vix::opf::IOPF& dm, IBOSystemUser user, const TUserRights& rights,
                        vix::opf::IProgressIndicator* indicator, int kuu, int aasta);
  ~TXMLExporterKuuSummad() override;

  // A sum is written under its variable's code (CalcVarCode, exportfile.h).
  // The document (without annexes the header, an empty `personal` and the registers, still
  // a whole document, never an empty file): steps annexes + 4, "Ettevalmistused...", the
  // contracts and persons collected, each person's full name with the cancel poll,
  // a step per annex, "Registrite salvestamine...", "Valmis!". A cancel ends the persons
  // and still closes every element. Errors of the computations pass on, and a calculated
  // variable of a kind the file has no form for raises "Tundmatu CalcVar liik (<name>:
  // <kind>)"; a combination level without a form "Tundmatu analyytika liik".
  void ExportToStream(QIODevice& stream) override;
  // The file is written whole or not at all (WriteWholeFile): a cancelled run leaves no
  // new file and an existing one as it was.
  void ExportToFile(const QString& fileName) override;
  // Whether the last run ended on a cancel.
  bool Cancelled() const { return cancelled_; }
  // The moment written as `aeg` (a local time with its zone); default the current time in
  // the system's zone.
  void SetClock(std::function<QDateTime()> now) { now_ = std::move(now); }

 protected:
  void WriteBO(QIODevice&, const IBOToolepinguLisa&) override {}

 private:
  using TSumList = std::vector<std::shared_ptr<TCalcVariable>>;
  void WriteInfo(QIODevice& s);
  void WritePerson(QIODevice& s, const IBOIsik& isik);
  void WriteContract(QIODevice& s, const IBOTooleping& leping);
  void WriteContractSums(QIODevice& s, TBOTooleping& leping);
  void WriteAbsences(QIODevice& s, TBOTooleping& leping);
  void WriteAnnex(QIODevice& s, const IBOToolepinguLisa& lisa);
  void WriteNode(QIODevice& s, IBaseAnalyytikaKombinatsiooniElement& node, TBOToolepinguLisa& lisa,
                 const TSumList& sums);
  // One variable's sum over the month: over the node's items (`element`) or of the
  // contract (`element` nullptr).
  void WriteSum(QIODevice& s, TCalcVariable& calc, IGraafikugaObjekt& object, const ITootajaFilterMatcherPtr& element);
  bool Shows(TToolepinguAndmevali field) const { return rights_.TootajaValjad().contains(field); }

  vix::opf::IOPF& dm_;
  IBOSystemUser user_;
  TUserRights rights_;
  vix::opf::IProgressIndicator* indicator_;
  int kuu_;
  int aasta_;
  vix::TIntDate first_;
  vix::TIntDate last_;
  std::shared_ptr<TCalcVariable> norm_, kuuYleH_, saldoKA_, saldoKL_, plaan_;  // 2, 3, 4, 5, 9
  TSumList annexSums_, annexExtraPays_, contractSums_, contractExtraPays_;
  ITootajaFilterMatcherPtr absences_;
  // The exported contracts of each person and the exported annexes of each contract.
  std::unordered_map<const TBOIsik*, std::vector<IBOTooleping>> lepingud_;
  std::unordered_map<const TBOTooleping*, std::vector<IBOToolepinguLisa>> lisad_;
  std::function<QDateTime()> now_;
  bool cancelled_ = false;
};

}  // namespace qor
