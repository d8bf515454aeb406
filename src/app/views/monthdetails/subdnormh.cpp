/*
 * Explains how the norm of one contract annex in the shown month comes about, as three labels and
 * a fixed list of rows. A refresh empties the pane, clips the month to the annex's validity,
 * gathers the day counts and the norm for that range, and only then fills the members and formats
 * the texts. The labels need just an annex and a month; the rows also need a norm.
 */
#include "views/monthdetails/subdnormh.h"

#include <algorithm>

#include "lib/format.h"
#include "lib/months.h"
#include "lib/numeric.h"
#include "model/botnhmeetod.h"
#include "schedule/botleplisa.h"

namespace qor {

using vix::NoDate;
using vix::TIntDate;

TSubDNormHModel::TSubDNormHModel(TUserRights rights, vix::lib::TTimeFormatKind timeFormat)
    : rights_(rights), timeFormat_(timeFormat) {}

// Runs first in every refresh, so an early return or an exception while gathering shows an empty
// pane and not the previous annex's figures.
void TSubDNormHModel::Clear() {
  labNHM_ = labNPH_ = labKoormus_ = {};
  rows_.clear();
  norm_ = nullptr;
  workDays_ = shortenedDays_ = 0;
  firstDay_ = lastDay_ = NoDate;
}

void TSubDNormHModel::Refresh(const TSubDetailsCallbacks& cb) {
  Clear();
  const auto annex = std::dynamic_pointer_cast<TBOToolepinguLisa>(cb.FocusedRow());
  const auto month = cb.ShownMonth();
  if (!annex || !month) return;
  TIntDate first = NoDate, last = NoDate;
  vix::lib::GetMonthRange(month->first, month->second, first, last);
  // NoDate means the annex is open on that side. In a 31-day month, an annex starting on the 10th
  // with no end gives the 10th to the 31st.
  if (annex->Alates() != NoDate) first = std::max(first, annex->Alates());
  if (annex->Kuni() != NoDate) last = std::min(last, annex->Kuni());
  const auto method = annex->NormHMeetod();
  const int workDays = method ? method->GetTooPaevi(first, last) : 0;
  const int shortened = method ? method->GetLyhendatudPaevi(first, last) : 0;
  const auto owner = cb.FocusedGraafikugaObjekt();
  INormtunnid norm = owner ? owner->GetNormtooaeg(first, last) : nullptr;
  const int normDay = annex->GetPaevaNorm(first, last);

  // The day counts and the norm are in locals by now; an exception from computing them has left
  // the members cleared.
  firstDay_ = first;
  lastDay_ = last;
  workDays_ = static_cast<std::uint16_t>(workDays);
  shortenedDays_ = static_cast<std::uint16_t>(shortened);
  norm_ = std::move(norm);
  const QString methodName = method ? method->Name() : QString();
  labNHM_ = {methodName, QStringLiteral("Normtundide meetod: ") + methodName};
  labNPH_ = {QStringLiteral("Normpäev: ") + Minutes(normDay),
             QStringLiteral("Töölepingulisas normpäev ") + Minutes(annex->NormpaevaH())};
  const vix::Currency load = annex->Koormus();
  labKoormus_ = {QStringLiteral("Koormus: ") + vix::lib::Format(QStringLiteral("%f"), load), {}};
  // Without a schedule owner or a norm the labels stay filled and the rows stay empty.
  if (!norm_) return;

  const TNormtundideInfo& n = *norm_;
  const auto row = [](QString caption, QString value, bool visible = true) {
    TSubDPaneRow r;
    r.Caption = std::move(caption);
    r.Value = std::move(value);
    r.Visible = visible;
    return r;
  };
  // The base norm times the load, rounded to whole minutes: 9600 minutes at a load of 0.5 (raw is
  // half of Scale) give 4800.
  const auto loaded = static_cast<int>(
      vix::lib::Round(static_cast<double>(n.GetBaasNorm()) * static_cast<double>(load.raw) / vix::Currency::Scale));
  // The order must match TRow. At load 1 the load row is made invisible instead of being left out,
  // so the later rows keep their indexes.
  rows_ = {
      row(QStringLiteral("Tööpäevi kalendris"), QString::number(workDays_)),
      row(QStringLiteral("Lühendatud päevi kalendris"),
          shortenedDays_ == 0 ? QString() : QString::number(shortenedDays_)),
      row(QStringLiteral("Algnorm"), Minutes(n.GetBaasNorm())),
      row(QStringLiteral("Algnorm ") + rights_.AnnexFieldText(*annex, coltKoormus), Minutes(loaded),
          load.raw != vix::Currency::Scale),
      row(QStringLiteral("Pühadeelne lühendus"), MinutesOrEmpty(n.GetPyhadeVahendus())),
      row(QStringLiteral("Muud lühendused"), MinutesOrEmpty(n.GetNormiVahendavadMinutid())),
      row(QStringLiteral("Puhkused"), MinutesOrEmpty(n.GetPuhkuseMinutid())),
      row(QStringLiteral("Haiguslehed"), MinutesOrEmpty(n.GetHaiguseMinutid())),
  };
}

}  // namespace qor
