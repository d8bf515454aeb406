/*
 * Decides whether a schedule item may be saved, by validating it and asking the user up to two
 * questions. The failures are sorted by their source object: when all of them come from schedule
 * items the user may agree to delete those, otherwise the text of the errors is shown and the
 * check ends. The agreed list leaves through `overlap`, so it may stay set only when the answer is
 * true.
 */
#include "views/schedule/grtoocheck.h"

#include <QStringList>

#include "lib/formatdatetime.h"
#include "lib/intdate.h"
#include "model/boisik.h"
#include "model/registers.h"
#include "opf/validity.h"
#include "schedule/bogritem.h"
#include "schedule/botooleping.h"

namespace qor {

using vix::opf::IBOList;

bool IsClockChangeKind(const IBOTooliik& tooliik) {
  return tooliik && (tooliik->Liik() == tlKellTagasi || tooliik->GetID() == 32 || tooliik->GetID() == 33);
}

QString OverlapQuestion(const QString& taisnimi, const IBOList<TBOGraafikuItem>& overlap) {
  QStringList lines;
  for (int i = 0; overlap && i < overlap->GetCount(); ++i)
    lines << QLatin1Char('\t') + overlap->GetItem(i)->GetCaption();
  return QStringLiteral("Töötajal ") + taisnimi +
         QStringLiteral(" on graafikus vahetused mis kattuvad lisatavaga:\r\n") + lines.join(QStringLiteral("\r\n")) +
         QStringLiteral("\r\nKas soovid need kustutada?");
}

QString ClockChangeQuestion(TBOGraafikuItem& item) {
  return QStringLiteral(
             "Kellakeeramine toimub reeglina pühapäeva varahommikul kell 3:00 kuni 4:00, hetkel on tegevuse "
             "toimumisajaks valitud ") +
         vix::lib::FormatDateTime(QStringLiteral("dddd, d. mmm yyyy. \"kell\" hh:nn"), item.AlgHetk()) +
         vix::lib::FormatDateTime(QStringLiteral("\" kuni\" hh:nn."), item.LopHetk()) +
         QStringLiteral("\r\nKas soovid tegevuse siiski salvestada?");
}

bool CheckGrToo(const IBOGraafikuItem& item, vix::opf::IUserQuestions& questions, IBOList<TBOGraafikuItem>& overlap) {
  // Emptied before any return, so that a list from an earlier attempt cannot reach a later save.
  overlap.reset();
  vix::opf::IBOValidityInfoList errors;
  if (!item->IsValid(errors)) {
    auto found = std::make_shared<vix::opf::TBaseBOList<TBOGraafikuItem>>();
    bool onlyOverlaps = true;
    for (int i = 0; i < errors->GetCount(); ++i) {
      // One failure whose source is null or not a schedule item is enough to make this an ordinary
      // error.
      if (auto other = std::dynamic_pointer_cast<TBOGraafikuItem>(errors->GetItem(i)->GetSource()))
        found->Add(other);
      else
        onlyOverlaps = false;
    }
    // The count test covers an invalid item with an empty failure list, where onlyOverlaps is
    // still true and the user would be asked to delete nothing.
    if (!onlyOverlaps || found->GetCount() == 0) {
      questions.Error(QStringLiteral("Ei saa andmeid salvestada kuna:\r\n") + errors->GetText());
      return false;
    }
    const IBOTooleping leping = item->Tooleping();
    // An item without a contract or person still gets the question, with an empty name.
    const auto isik = leping ? leping->Isik() : nullptr;
    if (!questions.Confirm(OverlapQuestion(isik ? isik->Taisnimi() : QString(), found))) return false;
    overlap = found;
  }
  // DayOfWeek counts from Sunday as 1, so a Monday gives 2 and asks.
  if (IsClockChangeKind(item->Tooliik()) && vix::lib::DayOfWeek(item->Kuupaev()) != 1 &&
      !questions.Confirm(ClockChangeQuestion(*item))) {
    // The deletions may already have been agreed to above; refusing the save here withdraws them
    // too.
    overlap.reset();
    return false;
  }
  return true;
}

std::optional<bool> CheckGrTooOf(const vix::opf::IBaseBO& bo, vix::opf::IUserQuestions& questions,
                                 vix::opf::IBOList<TBOGraafikuItem>& overlap) {
  const auto item = std::dynamic_pointer_cast<TBOGraafikuItem>(bo);
  if (!item) return std::nullopt;
  return CheckGrToo(item, questions, overlap);
}

}  // namespace qor
