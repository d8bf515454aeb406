#pragma once
#include <QString>
#include <memory>
#include <vector>

#include "lib/types.h"
#include "model/bofwd.h"
#include "views/wizards/wizardmodel.h"

namespace vix::lib {
class ISetupStore;
}

// "Ekspordi allüksuste päeva summad" without a window: a step dialog (not a contract
// wizard) whose first page chooses the day, the subunits (a tree of the top-level subunits
// valid on the day with all their descendants) and the file, and whose second page the
// calculated variables; the run writes the day sums (exchange/aysummad.h) of every checked
// subunit. The variables chosen last are remembered in the window's settings ("SumID").
namespace qor {

// One node of the subunit tree.
struct TAYNode {
  IBOAllyksus Yksus;
  bool Checked = true;
  std::vector<TAYNode> Children;
};

// One offered variable.
struct TAYSumma {
  IBOCalcVariable Variable;
  bool Checked = false;
};

class TExpAYSumModel {
 public:
  enum TPage : int { apSetup = 0, apSummad = 1 };

  // The day is yesterday (the subunits of that day loaded); no file; the remembered
  // variables read from `store` (may be nullptr: none remembered, none stored).
  TExpAYSumModel(TWizardEnv env, std::shared_ptr<vix::lib::ISetupStore> store);

  static QString Caption() { return QStringLiteral("Ekspordi allüksuste päeva summad"); }
  // "Palun vali kuupäev ja allüksused mille andmeid soovid eksportida." and "Palun vali
  // summad mille andmeid soovid eksportida.".
  static QString PageHelp(int page);
  // The first page: a day, a file and a checked subunit; the second: a checked variable.
  bool PageIsComplete(int page) const;
  // Entering the second page (either way) offers the variables of the schedule counting
  // minutes (source cvsGraafik, kind cvkMinutes), by name, ticked when remembered.
  void PageShown(int page, bool forward);

  // -- The first page ---------------------------------------------------------------------
  vix::TIntDate Day() const { return day_; }
  // A different day reloads the top-level subunits valid on it by name, every node
  // checked; NoDate empties the tree.
  void SetDay(vix::TIntDate day);
  const std::vector<TAYNode>& Nodes() const { return nodes_; }
  // The node at `path` (indexes from the top); nullptr outside the tree.
  TAYNode* Node(const std::vector<int>& path);
  void SetChecked(const std::vector<int>& path, bool checked);
  // "Vali kõik" (true) and "Tühista kõik" (false): every node.
  void SetAllChecked(bool checked);
  const QString& FileName() const { return file_; }
  void SetFileName(const QString& file) { file_ = file; }
  // The save dialog "Salvesta päeva summad faili" (text, CSV (chosen), all files; suffix csv)
  // starting on the day as "yyyymmdd".
  void BrowseFile();
  QString DefaultFileName() const;

  // -- The second page ----------------------------------------------------------------------
  const std::vector<TAYSumma>& Summad() const { return summad_; }
  void SetSummaChecked(int index, bool checked);
  const std::vector<vix::TBOID>& Remembered() const { return remembered_; }

  // OK on the last page: no checked variable gives the error "Palun vali summad mida soovid
  // importida!"; else the export behind the progress window; after a cancel the
  // information "Summade salvestamine katkestati!", when no subunit had a sum the
  // information NothingToExportText (no file written, the wizard stays for another day or
  // choice). True (the dialog closes) when the file was written: the chosen variables are
  // then remembered.
  bool Finish();
  static QString NothingToExportText();

  // The tree or the variables changed.
  std::function<void()> Changed;

 private:
  void Notify() const {
    if (Changed) Changed();
  }

  TWizardEnv env_;
  std::shared_ptr<vix::lib::ISetupStore> store_;
  vix::TIntDate day_ = vix::NoDate;
  std::vector<TAYNode> nodes_;
  QString file_;
  std::vector<TAYSumma> summad_;
  std::vector<vix::TBOID> remembered_;
};

}  // namespace qor
