/*
 * Exports one month's sums for a set of annexes chosen in one of three ways. The setup page
 * collects the month, the file and the choice, and the contract page takes part only when annexes
 * are ticked by hand. Entering the last page forward fixes the list of annexes and the
 * confirmation text, and the final run exports that list without querying again. Page handling
 * shared with other month wizards stays in the base class.
 */
#include "views/wizards/wizexpkuusum.h"

#include <QDir>
#include <algorithm>

#include "dm/dm.h"
#include "exchange/kuusummad.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/questions.h"
#include "schedule/botleplisa.h"

namespace qor {

TExportKuuSumWizardModel::TExportKuuSumWizardModel(TWizardEnv env, IBOFilter filter, vix::TIntDate alates)
    : TKuuWizardModel(std::move(env), std::move(filter), alates) {}

QString TExportKuuSumWizardModel::PageHelp(int page, const QString& okCaption, const QString& cancelCaption) const {
  if (page == wpSetup)
    return QStringLiteral(
        "Palun vali kuu mille andmed soovid eksportida ning sisesta faili nimi kuhu need salvestada.");
  if (page == wpItems) return QStringLiteral("Palun vali töölepingud mille summad soovid eksportida.");
  return TKuuWizardModel::PageHelp(page, okCaption, cancelCaption);
}

bool TExportKuuSumWizardModel::PageIsComplete(int page) const {
  if (page == wpSetup) return !file_.isEmpty() && TKuuWizardModel::PageIsComplete(page);
  return TKuuWizardModel::PageIsComplete(page);
}

bool TExportKuuSumWizardModel::PageIsUsed(int page) const { return page != wpItems || choice_ == efValitud; }

bool TExportKuuSumWizardModel::PageLeaving(int page, bool forward) {
  if (page == wpSetup) {
    // Only "/" is taken as a separator. "/tmp/a.xml" gives the folder "/tmp", "/a.xml" gives "/"
    // rather than an empty text, and a bare "a.xml" gives no folder and is refused.
    const qsizetype slash = file_.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QString() : slash == 0 ? QStringLiteral("/") : file_.left(slash);
    if (folder.isEmpty() || !QDir(folder).exists()) {
      env_.UI.Questions().Error(QStringLiteral("Vigane kataloogi nimi: \"") + folder + u'"');
      return false;
    }
  }
  return TKuuWizardModel::PageLeaving(page, forward);
}

void TExportKuuSumWizardModel::PageShown(int page, bool forward) {
  TKuuWizardModel::PageShown(page, forward);
  if (page == wpSetup && forward) file_.clear();
  if (page == wpConfirm && forward) {
    // The text below counts annexes_, so they must be gathered first. Months count from 1 and the
    // names from 0, hence month 3 takes item 2.
    GatherAnnexes();
    confirmText_ = QStringLiteral("Salvesta ") + QString::number(annexes_.size()) + QStringLiteral(" töölepingulisa ") +
                   QString::number(GetAasta()) + u' ' + MonthNames().value(GetKuu() - 1) +
                   QStringLiteral(" summad faili \"") + file_ + u'"';
  }
}

QStringList TExportKuuSumWizardModel::FilterItems() {
  return {QStringLiteral("Kõik töötajad"), QStringLiteral("Valitud töötajad"), QStringLiteral("Valitud allüksus")};
}

void TExportKuuSumWizardModel::SetAllyksus(const vix::opf::IBaseBO& yksus) {
  yksus_ = std::dynamic_pointer_cast<TBOAllyksus>(yksus);
}

QString TExportKuuSumWizardModel::AllyksusText() const {
  return yksus_ ? yksus_->GetCaption() : QStringLiteral("<määramata>");
}

void TExportKuuSumWizardModel::PickAllyksus() {
  // A null answer from the picker is ignored, so the subunit can be replaced here but not cleared.
  if (vix::opf::IBaseBO chosen = env_.UI.PickBO(TBOAllyksus::StaticClass().GUID(), QString())) SetAllyksus(chosen);
}

void TExportKuuSumWizardModel::BrowseFile() {
  const QString chosen =
      env_.UI.Questions().ChooseSaveFile({QStringLiteral("Salvesta kuu summad faili"),
                                          QStringLiteral("Tekstifailid (*.txt);;XML failid (*.xml);;Kõik failid (*)"),
                                          QStringLiteral("XML failid (*.xml)"), QStringLiteral("xml"), file_, true});
  if (!chosen.isEmpty()) file_ = chosen;
}

// Starts from an empty list, so going back and forward again does not add the same annexes twice.
// Ticked annexes need no query and keep the order in which the contract page gives them.
void TExportKuuSumWizardModel::GatherAnnexes() {
  annexes_.clear();
  if (choice_ == efValitud) {
    annexes_ = GetCheckedLepingulisad();
    return;
  }
  const vix::opf::TGUID cls = TBOToolepinguLisa::StaticClass().GUID();
  const vix::opf::IFilterPtr query = env_.Dm.CreateFilterFor(cls);
  const vix::opf::IFilterNodePtr root = query->GetRoot();
  root->AddAND(
      root->NewRangeOverlap(cls, QStringLiteral("Alates"), QStringLiteral("Kuni"), PeriodStart(), PeriodEnd()));
  // With this choice and no subunit picked, the query asks for annexes whose subunit is null, not
  // for the annexes of every subunit.
  if (choice_ == efAllyksus) {
    if (yksus_)
      root->AddTermAND(cls, QStringLiteral("Allyksus"), vix::opf::ftoEq, vix::opf::TVariant(vix::opf::IBaseBO(yksus_)));
    else
      root->AddTermAND(cls, QStringLiteral("Allyksus"), vix::opf::ftoIsNULL, vix::opf::TVariant::Null());
  }
  const vix::opf::IAnyBOList found = query->Execute();
  for (int i = 0; found && i < found->GetCount(); ++i)
    if (auto lisa = std::dynamic_pointer_cast<TBOToolepinguLisa>(found->GetItem(i)))
      annexes_.push_back(std::move(lisa));
  // The query sets no order, so sorting by ID gives the exporter the same sequence on repeated
  // runs.
  std::sort(annexes_.begin(), annexes_.end(),
            [](const IBOToolepinguLisa& a, const IBOToolepinguLisa& b) { return a->GetID() < b->GetID(); });
}

bool TExportKuuSumWizardModel::DoFinalProccessing(vix::opf::IProgressIndicator& indicator) {
  indicator.SetText(QStringLiteral("Valitud ") + QString::number(annexes_.size()) + QStringLiteral(" töölepingut."));
  TXMLExporterKuuSummad exporter(env_.Dm, std::dynamic_pointer_cast<TBOSysUser>(env_.Dm.GetCurrentUser()), env_.Rights,
                                 &indicator, GetKuu(), GetAasta());
  for (const IBOToolepinguLisa& lisa : annexes_) exporter.AddBO(lisa);
  exporter.ExportToFile(file_);
  // The call above returns no sign of a cancel, so the exporter is asked afterwards; false skips
  // the beep.
  if (exporter.Cancelled()) return false;
  env_.UI.Questions().Beep();
  return true;
}

}  // namespace qor
