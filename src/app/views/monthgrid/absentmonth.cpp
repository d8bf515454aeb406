/*
 * Finds the annexes whose person is away for the whole of a date range. It first collects the
 * distinct persons behind the annexes, then loads their vacations and sick leaves into one table
 * of spans keyed by person, and finally tests each annex's clipped range against its person's
 * spans. The answer has the same length and order as the annex list, so a null list gives an empty
 * one.
 */
#include "views/monthgrid/absentmonth.h"

#include <QHash>
#include <QSet>

#include "model/boisik.h"
#include "model/puudumised.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/kehtivus.h"

namespace qor {

using vix::TBOID;
using vix::TIntDate;
using vix::opf::TVariant;

namespace {

struct TSpan {
  TIntDate alates, kuni;  // kuni NoDate: open
};
using TSpans = QHash<TBOID, std::vector<TSpan>>;

// The absences of class C of the persons overlapping first..last, by person.
template <class C>
void ReadAbsences(vix::opf::IOPF& dm, const std::vector<TVariant>& persons, TIntDate first, TIntDate last,
                  TSpans& spans) {
  const vix::opf::TGUID guid = C::StaticClass().GUID();
  vix::opf::IFilterPtr query = dm.CreateFilterFor(guid);
  vix::opf::IFilterNodePtr root = query->GetRoot();
  root->AddTermAND(guid, QStringLiteral("Isik"), vix::opf::ftoIN, TVariant::OfArray(vix::opf::varInteger, persons));
  root->AddAND(root->NewRangeOverlap(guid, QStringLiteral("Alates"), QStringLiteral("Kuni"), first, last));
  // Whole objects are requested, since the loop reads the person and both dates of each absence.
  query->SetIDsOnly(false);
  const auto found = vix::opf::BOListCast<C>(query->Execute());
  for (int i = 0; found && i < found->GetCount(); ++i) {
    const auto absence = found->GetItem(i);
    if (const IBOIsik isik = absence->Isik()) spans[isik->GetID()].push_back({absence->Alates(), absence->Kuni()});
  }
}

IBOIsik PersonOf(const IBOToolepinguLisa& annex) {
  const IBOTooleping leping = annex->Tooleping();
  return leping ? leping->Isik() : nullptr;
}

}  // namespace

std::vector<bool> AbsentWholeRange(vix::opf::IOPF& dm, const vix::opf::IBOList<TBOToolepinguLisa>& annexes,
                                   TIntDate first, TIntDate last) {
  const int count = annexes ? annexes->GetCount() : 0;
  std::vector<bool> absent(std::size_t(count), false);
  std::vector<TVariant> persons;
  QSet<TBOID> seen;
  for (int i = 0; i < count; ++i)
    if (const IBOIsik isik = PersonOf(annexes->GetItem(i)); isik && !seen.contains(isik->GetID())) {
      seen.insert(isik->GetID());
      persons.emplace_back(std::int32_t{isik->GetID()});
    }
  // Without persons there is nothing to look up, and both requests are skipped.
  if (persons.empty()) return absent;
  TSpans spans;
  ReadAbsences<TBOPuhkus>(dm, persons, first, last, spans);
  ReadAbsences<TBOHaigusleht>(dm, persons, first, last, spans);
  for (int i = 0; i < count; ++i) {
    const IBOToolepinguLisa annex = annexes->GetItem(i);
    const IBOIsik isik = PersonOf(annex);
    TIntDate a = first, b = last;
    // The clipping narrows a and b in place, so the test below uses the annex's own part of the
    // range.
    if (!isik || !ClipToValidity(annex->Alates(), annex->Kuni(), a, b)) continue;
    // One span has to cover the whole of a..b; spans are not added together. For 1..31, a vacation
    // 1..15 followed by a sick leave 16..31 does not count, but for an annex starting on the 10th
    // an open sick leave from the 8th does.
    for (const TSpan& s : spans.value(isik->GetID()))
      if (s.alates <= a && (s.kuni == vix::NoDate || s.kuni >= b)) {
        absent[std::size_t(i)] = true;
        break;
      }
  }
  return absent;
}

}  // namespace qor
