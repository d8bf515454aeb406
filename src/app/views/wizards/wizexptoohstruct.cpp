/*
 * Exports structured worked hours of the contracts behind the ticked annexes. The setup page
 * gathers the range, file, levels, code page, separator and level value boxes; leaving it forward
 * turns the separator and the boxes into the values the exporter takes. Entering the last page
 * forward converts the ticked annexes to contracts and makes the confirmation text. The final run
 * uses those prepared values, so the two page steps must come before it.
 */
#include "views/wizards/wizexptoohstruct.h"

#include <algorithm>

#include "dm/dm.h"
#include "exchange/toohstruct.h"
#include "lib/formatdatetime.h"
#include "lib/formatsettings.h"
#include "opf/questions.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/listconvert.h"
#include "schedule/userrights.h"

namespace qor {

TExportTooHStructWizardModel::TExportTooHStructWizardModel(TWizardEnv env, IBOFilter filter, vix::TIntDate alates,
                                                           vix::TIntDate kuni)
    : TDateRngWizardModel(std::move(env), std::move(filter), alates, kuni) {
  const QChar separator = vix::lib::FormatSettings().DecimalSeparator;
  // A separator other than comma or point gives -1, which keeps the setup page incomplete until
  // the user picks one.
  komaIndex_ = separator == u',' ? 0 : separator == u'.' ? 1 : -1;
}

QString TExportTooHStructWizardModel::PageHelp(int page, const QString& okCaption, const QString& cancelCaption) const {
  if (page == wpSetup)
    return QStringLiteral(
        "Palun vali kuupäevade vahemik mille andmed soovid eksportida ning sisesta faili nimi kuhu need salvestada. "
        "Edasi saab minna, kui NIMI või KOOD on märgitud.");
  if (page == wpItems) return QStringLiteral("Palun vali töölepingud mille töötundide struktuuri soovid eksportida.");
  return TDateRngWizardModel::PageHelp(page, okCaption, cancelCaption);
}

bool TExportTooHStructWizardModel::PageIsComplete(int page) const {
  if (page == wpSetup)
    return TDateRngWizardModel::PageIsComplete(page) && !file_.isEmpty() && !levels_.empty() && komaIndex_ >= 0 &&
           (nimi_ || kood_);
  return TDateRngWizardModel::PageIsComplete(page);
}

bool TExportTooHStructWizardModel::PageLeaving(int page, bool forward) {
  if (page == wpSetup && forward) {
    // Without this check the next line would read -1 as a point.
    if (komaIndex_ < 0) return false;
    koma_ = komaIndex_ == 0 ? u',' : u'.';
    // Separator and format are fixed at this moment; a later SetKomaIndex, SetNimi or SetKood
    // reaches the export only when the page is left forward again.
    levelFormat_ = LevelValueFormat(nimi_, kood_);
  }
  return TDateRngWizardModel::PageLeaving(page, forward);
}

void TExportTooHStructWizardModel::PageShown(int page, bool forward) {
  TDateRngWizardModel::PageShown(page, forward);
  if (page != wpConfirm || !forward) return;
  auto annexes = std::make_shared<vix::opf::TBOList>(TBOToolepinguLisa::StaticClass().GUID());
  for (const IBOToolepinguLisa& lisa : GetCheckedLepingulisad()) annexes->AddBO(lisa);
  vix::opf::IAnyBOList found;
  ConvertList(annexes, TBOTooleping::StaticClass().GUID(), PeriodStart(), found, nullptr, PeriodEnd());
  // Filled anew on each forward entry, so changed ticks or dates reach the export. The count in
  // the text is of the contracts found, not of the ticked annexes.
  contracts_.clear();
  for (int i = 0; found && i < found->GetCount(); ++i)
    if (auto leping = std::dynamic_pointer_cast<TBOTooleping>(found->GetItem(i)))
      contracts_.push_back(std::move(leping));
  const QString pattern = QStringLiteral("dd.mm.yyyy");
  confirmText_ = QStringLiteral("Valitud ") + QString::number(contracts_.size()) +
                 QStringLiteral(" töölepingu struktureeritud töötunnid vahemikus ") +
                 vix::lib::FormatIntDate(pattern, PeriodStart()) + QStringLiteral(" kuni ") +
                 vix::lib::FormatIntDate(pattern, PeriodEnd()) + QStringLiteral(" salvestatakse faili ") + file_;
}

std::vector<TGrAnalyytikaItem> TExportTooHStructWizardModel::OfferedLevels() const {
  const bool yksus = env_.Rights.TootajaValjad().contains(coltAllyksus);
  std::vector<TGrAnalyytikaItem> levels;
  // Relies on the level values running without gaps from gaiAllyksus to gaiAnalKood; a level added
  // after gaiAnalKood would not be offered.
  for (int l = gaiAllyksus; l <= gaiAnalKood; ++l)
    if (yksus || (l != gaiAllyksus && l != gaiKuluYksus)) levels.push_back(TGrAnalyytikaItem(l));
  return levels;
}

// The second search looks in the list being built, so A, B, A becomes A, B. Pass a separate list,
// never levels_ itself, because levels_ is emptied before the argument is read.
void TExportTooHStructWizardModel::SetLevels(const TOrderOfGrAnalyysLevels& levels) {
  const std::vector<TGrAnalyytikaItem> offered = OfferedLevels();
  levels_.clear();
  for (TGrAnalyytikaItem level : levels)
    if (std::find(offered.begin(), offered.end(), level) != offered.end() &&
        std::find(levels_.begin(), levels_.end(), level) == levels_.end())
      levels_.push_back(level);
}

QString TExportTooHStructWizardModel::LevelsText() const {
  QStringList names;
  for (TGrAnalyytikaItem level : levels_) names << AnalyysLevelCaption(level);
  return names.join(QStringLiteral(" » "));
}

void TExportTooHStructWizardModel::ChooseLevels() {
  // Indexed by the numeric value of the level, hence one place more than gaiAnalKood.
  std::vector<bool> candidates(std::size_t(gaiAnalKood) + 1, false);
  for (TGrAnalyytikaItem level : OfferedLevels()) candidates[level] = true;
  QStringList captions;
  for (int l = gaiNone; l <= gaiAnalKood; ++l) captions << AnalyysLevelCaption(TGrAnalyytikaItem(l));
  // The picker works on a list of bytes, so the order is copied out and back. When it answers
  // false, levels_ stays as it was.
  std::vector<std::uint8_t> ordered(levels_.begin(), levels_.end());
  if (!env_.UI.PickOrderedSet(candidates, ordered, captions)) return;
  TOrderOfGrAnalyysLevels chosen;
  for (std::uint8_t level : ordered) chosen.push_back(TGrAnalyytikaItem(level));
  // Going through SetLevels filters the picked order against the offered levels once more.
  SetLevels(chosen);
}

QString TExportTooHStructWizardModel::DefaultFileName() const {
  // A range starting in March 2024 gives "202403"; without a first day the name is empty.
  return PeriodStart() == vix::NoDate ? QString() : vix::lib::FormatIntDate(QStringLiteral("yyyymm"), PeriodStart());
}

void TExportTooHStructWizardModel::BrowseFile() {
  const QString chosen = env_.UI.Questions().ChooseSaveFile(
      {QStringLiteral("Salvesta tundide summad faili"),
       QStringLiteral("Tekstifailid (*.txt);;CSV failid (*.csv);;Kõik failid (*)"),
       QStringLiteral("CSV failid (*.csv)"), QStringLiteral("csv"), DefaultFileName(), true});
  if (!chosen.isEmpty()) file_ = chosen;
}

void TExportTooHStructWizardModel::SetEncoding(int index, const QString& text) {
  // An index outside the code page items becomes -1, while the text is stored in either case.
  encodingIndex_ = index >= 0 && index < CodePageItems().size() ? index : -1;
  encodingText_ = text;
}

// The order is tied to the constructor and PageLeaving, which take 0 as the comma and 1 as the
// point.
QStringList TExportTooHStructWizardModel::KomaItems() {
  return {QStringLiteral("koma \",\""), QStringLiteral("punkt \".\"")};
}

bool TExportTooHStructWizardModel::DoFinalProccessing(vix::opf::IProgressIndicator& indicator) {
  TTooHStructExport exporter(
      env_.Dm, env_.Rights, PeriodStart(), PeriodEnd(),
      TTooHStructSeaded{levels_, koma_, levelFormat_, ResolveCodePage(encodingIndex_, encodingText_)});
  // A false answer is passed on before the beep, so the sound marks a finished export only.
  if (!exporter.Export(contracts_, file_, indicator)) return false;
  env_.UI.Questions().Beep();
  return true;
}

}  // namespace qor
