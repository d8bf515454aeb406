// Overtime accounting periods of an annex: the period of one annex that contains a month
// and the period joined across the neighbouring annexes that continue it.
#include "lib/intdate.h"
#include "lib/months.h"
#include "model/botnhmeetod.h"
#include "schedule/botleplisa.h"
#include "schedule/kehtivus.h"

namespace qor {

using vix::NoDate;
using vix::TIntDate;

namespace {

bool alignedLength(int p) { return p == 2 || p == 3 || p == 4 || p == 6 || p == 12; }

int floorMod(int a, int b) { return ((a % b) + b) % b; }

void monthSpan(int firstMonth, int length, TIntDate& alates, TIntDate& kuni) {
  int aasta = 0, kuu = 0;
  vix::lib::YearMonthOfNumber(firstMonth, aasta, kuu);
  alates = vix::lib::MonthFirstDay(aasta, kuu);
  vix::lib::IncYearMonth(aasta, kuu, length - 1);
  kuni = vix::lib::MonthLastDay(aasta, kuu);
}

}  // namespace

void TBOToolepinguLisa::ArvutaYleHPeriood(int aasta, int kuu, TIntDate& alates, TIntDate& kuni) {
  const int p = YleHPeriood(), s = YleHPerAlgkuu();
  if (p < 1 || p > 12) return;
  const int m = vix::lib::MonthNumber(aasta, kuu);
  int reference;  // the first month of one of the periods
  if (p == 1)
    reference = m;
  else if (alignedLength(p))
    reference = vix::lib::MonthNumber(aasta, 1) + s - 1;
  else if (Alates() != NoDate)
    reference = vix::lib::MonthNumber(Alates()) + s - 1;
  else
    return;
  monthSpan(m - floorMod(m - reference, p), p, alates, kuni);
}

bool TBOToolepinguLisa::ErinebYleHPeriood(const IBOToolepinguLisa& other) {
  const int p = YleHPeriood();
  if (p != other->YleHPeriood()) return true;
  if (p == 1) return false;
  if (alignedLength(p)) return YleHPerAlgkuu() != other->YleHPerAlgkuu();
  return true;
}

void TBOToolepinguLisa::GetYleHPerioodiPiirid(int aasta, int kuu, TIntDate& alates, TIntDate& kuni) {
  alates = NoDate;
  kuni = NoDate;
  ArvutaYleHPeriood(aasta, kuu, alates, kuni);
  if (alates == NoDate) return;
  const IBOToolepinguLisa self = std::static_pointer_cast<TBOToolepinguLisa>(SharedThis());

  if (alates < Alates()) {
    TIntDate c = Alates();
    IBOToolepinguLisa l = GetEelmineLisa();
    while (l && !l->ErinebYleHPeriood(self) && l->Alates() > alates) {
      c = l->Alates();
      l = l->GetEelmineLisa();
    }
    if (!l) {
      alates = c;
    } else if (l->ErinebYleHPeriood(self)) {
      const TIntDate lEnd = l->Kuni() != NoDate ? l->Kuni() : c - 1;
      TIntDate s2 = NoDate, e2 = NoDate;
      l->GetYleHPerioodiPiirid(vix::lib::YearOf(lEnd), vix::lib::MonthOf(lEnd), s2, e2);
      if (e2 != NoDate && e2 >= kuni) {
        alates = s2;
        kuni = e2;
        return;
      }
      if (e2 != NoDate && e2 >= alates) alates = e2 + 1;
    }
  }

  if (Kuni() != NoDate && Kuni() < kuni) {
    TIntDate c = Kuni();
    IBOToolepinguLisa n = GetJargmineLisa();
    for (;;) {
      if (!n) {
        kuni = c;
        break;
      }
      if (!n->ErinebYleHPeriood(self)) {
        if (n->Kuni() == NoDate || n->Kuni() > kuni) break;
        c = n->Kuni();
        n = n->GetJargmineLisa();
        continue;
      }
      TIntDate end = n->Alates() - 1, s2 = NoDate, e2 = NoDate;
      n->ArvutaYleHPeriood(vix::lib::YearOf(n->Alates()), vix::lib::MonthOf(n->Alates()), s2, e2);
      if (e2 != NoDate && vix::lib::IsSameMonth(end, e2)) end = e2;
      kuni = end;
      break;
    }
  }
}

}  // namespace qor
