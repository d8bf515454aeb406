#pragma once
#include <QString>
#include <QStringList>
#include <vector>

#include "views/wizards/wizardmodel.h"

// "Kuu summade eksport" without a window: the monthly-sums file (exchange/kuusummad.h) of
// one month for all annexes valid in the month, the annexes ticked on the contract page, or
// the annexes of one subunit. The wizard only reads: a locked month exports as any other.
namespace qor {

class TExportKuuSumWizardModel final : public TKuuWizardModel {
 public:
  // "Ekspordi" choices by index.
  enum TFilterChoice : int { efKoik = 0, efValitud = 1, efAllyksus = 2 };

  // The first choice, no subunit, no file.
  TExportKuuSumWizardModel(TWizardEnv env, IBOFilter filter, vix::TIntDate alates);

  QString Caption() const override { return QStringLiteral("Kuu summade eksport"); }
  // "Palun vali kuu mille andmed soovid eksportida ning sisesta faili nimi kuhu need
  // salvestada." and "Palun vali töölepingud mille summad soovid eksportida."; the last
  // page as the base.
  QString PageHelp(int page, const QString& okCaption, const QString& cancelCaption) const override;
  // The setup page also needs a file name.
  bool PageIsComplete(int page) const override;
  // The contract page only for "Valitud töötajad".
  bool PageIsUsed(int page) const override;
  // Leaving the setup page (either way) needs an existing folder part of the file name,
  // else the error "Vigane kataloogi nimi: \"<folder>\"" and the page stays.
  bool PageLeaving(int page, bool forward) override;
  // Entering the setup page forward empties the file; entering the last page forward
  // gathers the annexes and makes the confirmation.
  void PageShown(int page, bool forward) override;
  // No refusal: the export reads, and payroll exports are made of locked months.
  QString LockRefusal() const override { return {}; }

  // "Kõik töötajad", "Valitud töötajad", "Valitud allüksus".
  static QStringList FilterItems();
  int FilterChoice() const { return choice_; }
  void SetFilterChoice(int index) { choice_ = index >= efKoik && index <= efAllyksus ? index : efKoik; }
  // "&Allüksus" shows for the third choice only.
  bool YksusVisible() const { return choice_ == efAllyksus; }
  // Keeps a subunit (anything else: none); its caption, or "<määramata>" for none.
  void SetAllyksus(const vix::opf::IBaseBO& yksus);
  const IBOAllyksus& Allyksus() const { return yksus_; }
  QString AllyksusText() const;
  // The subunit picker.
  void PickAllyksus();

  const QString& FileName() const { return file_; }
  void SetFileName(const QString& file) { file_ = file; }
  // The save dialog "Salvesta kuu summad faili" (text, XML (chosen), all files; suffix
  // xml); the chosen name becomes the file.
  void BrowseFile();

  // The annexes the last page gathered and its text: "Salvesta <n> töölepingulisa <year>
  // <month name> summad faili \"<file>\"".
  const std::vector<IBOToolepinguLisa>& Annexes() const { return annexes_; }
  const QString& ConfirmText() const { return confirmText_; }

 protected:
  // "Valitud <n> töölepingut.", the file written whole (nothing on a cancel), a beep.
  bool DoFinalProccessing(vix::opf::IProgressIndicator& indicator) override;

 private:
  void GatherAnnexes();

  int choice_ = efKoik;
  IBOAllyksus yksus_;
  QString file_;
  std::vector<IBOToolepinguLisa> annexes_;
  QString confirmText_;
};

}  // namespace qor
