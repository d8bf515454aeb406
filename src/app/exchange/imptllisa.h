#pragma once
#include <QHash>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "exchange/basedataimporter.h"
#include "exchange/imptoolep.h"
#include "exchange/passindex.h"
#include "model/bopiirangud.h"
#include "model/botnhmeetod.h"
#include "model/registers.h"
#include "schedule/botleplisa.h"

// The importer of contract annexes (class 3) with their contracts and persons.
namespace qor {

// Fields: the contract importer's eight (given every row first, logging into this
// importer's log), then "Lepingulisa kood" ("Lepingulisa number"), "Lepingulisa
// alguskuupäev" ("lepingulisa alates", "Lisa alates"), "Lepingulisa lõppkuupäev"
// ("lepingulisa kuni", "Lisa kuni"), "Allüksuse tunnus" ("Allüksus", "Allyksus"), "Ameti
// tunnus" ("Amet"), "Koormus" (Float), "Ületundide perioodi pikkus" ("YHP pikkus"),
// "Ületundide perioodi algkuu" ("YHP algkuu"), "Töötundide meetod" ("THM", "Tootundide
// meetod"), "Normtundide meetod" ("NHM"), "Normpäeva pikkus" ("NPH", "NormPH") and
// "Tööaja piirangud" ("piirangud").
//
// Options: the person options and the subunit and position keys (setup keys allyksus and
// amet): 0 by name, 1 by code, -1 none (the column is not looked up and the annex keeps no
// subunit or position).
//
// A row (a rejection logs the row and ends it):
// 1. the contract from the contract importer; none: "Lepingu identifitseerimine
//    ebaonnestus" (after what the contract and person importers logged for the row);
// 2. among the contract's annexes, those whose Kood equals the row's code exactly (case
//    counts): the first overlapping the row's period is chosen; another overlapping the
//    chosen one rejects "Lepingul \"" + contract + "\" on rohkem kui 1 lisa koodiga " + code;
// 3. none chosen: this pass's annexes of the contract: one of the same code overlapping the
//    row's period is the row's annex, unchanged (a repeated row); one of another code
//    overlapping it rejects "Olemas lepingulisa kattuvate kuupaevadega";
// 4. the position by the key: several log "Tunnusele \"" + text + "\" vastab rohkem kui 1
//    amet" and count as none; none rejects "Ameti identifitseerimine ebaonnestus"; an empty
//    text gives no position;
// 5. the subunit by the key among those whose validity contains the annex's period: several
//    log "Tunnusele \"" + text + "\" vastab rohkem kui 1 allyksus" and count as none; none
//    rejects "Allyksuse identifitseerimine ebaonnestus"; an empty text gives no subunit;
// 6. the chosen annex or a new one takes the row's values: code, period, contract, position,
//    subunit, the work-hours and norm-hours methods and the restrictions by name without
//    regard to case (none when no name matches), and the load, overtime period and its
//    first month and norm day when their columns hold values; new or changed, it is
//    validated and listed (an invalid one logged; a stored one given back its stored
//    values).
//
// Saved in one transaction: the persons, then the contracts, that the selected annexes
// refer to and the pass made or changed (and those of rows whose annex was accepted
// unchanged), then the selected annexes. A row whose annex is rejected or left unselected
// leaves its new or changed person and contract unsaved.
class TToolepingulisaBOImporter : public TBaseDataImporter {
 public:
  explicit TToolepingulisaBOImporter(std::shared_ptr<TDataMngrFireBirdUIB> dataManager);

  TToolepingBOImporter& Contracts() { return contracts_; }
  int AmetKey() const { return ametKey_; }
  void SetAmetKey(int key) { ametKey_ = key; }
  int AllyksusKey() const { return allyksusKey_; }
  void SetAllyksusKey(int key) { allyksusKey_ = key; }

  bool IsRequired(int index) const override;
  int HasOptions() const override { return contracts_.HasOptions() + 2; }
  // Without a label width (0 or less) the width of the caption "Allüks&use
  // identifikaator"; the person options with that width, then the option rows
  // "Allüks&use identifikaator" ("Allüksuse nimi", "Allüksuse kood") and "&Ameti
  // identifikaator" ("Ameti nimi", "Ameti kood"). An item index is the key (-1: none).
  void BuildOptions(TImportOptionPanel& panel, int& top, int labelWidth) override;
  bool CanImport(TImportOptionPanel& panel) override { return contracts_.CanImport(panel); }
  void ReadSetup(const QString& fileName) override;
  // The contract importer's (the person's keys and codes, the contract's door code).
  std::vector<TPersonalDataUse> PersonalDataUses() const override { return contracts_.PersonalDataUses(); }
  void BeginImport() override;
  void EndImport() override;
  void ImportRow(const TFieldArray& fields, vix::opf::IBaseBO& bo) override;
  int ExtraListCount() const override { return 2; }
  // 0: the persons, 1: the contracts to save (see the class comment).
  vix::opf::IAnyBOList ExtraList(int index) const override;

 private:
  std::unordered_set<const vix::opf::TBaseBO*> Kept() const;
  // The object of `list` whose Name equals `name` without regard to case; nullptr when none.
  template <class T>
  static std::shared_ptr<T> ByName(const QHash<QString, std::shared_ptr<T>>& list, const QString& name);

  TToolepingBOImporter contracts_;
  int ametKey_ = 0;
  int allyksusKey_ = 0;
  bool allyksusNullable_;
  bool ametNullable_;
  bool koodNotNull_;
  TPassIndex<TBOAmet> positions_{false};        // stored positions by the key
  TPassIndex<TBOAllyksus> subunits_{false};     // stored subunits by the key
  QHash<QString, IBOTootundideMeetod> tooH_;    // work-hours methods by folded name (the first)
  QHash<QString, IBONormtundideMeetod> normH_;  // norm-hours methods
  QHash<QString, IBOPiirangud> piirangud_;      // working-time restrictions
  // This pass's annexes by contract (address), in row order.
  std::unordered_map<const TBOTooleping*, std::vector<IBOToolepinguLisa>> made_;
  // Contracts and persons of rows that accepted their annex unchanged.
  std::unordered_set<const vix::opf::TBaseBO*> kept_;
};

}  // namespace qor
