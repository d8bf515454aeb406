/*
 * Keeps the norm hours assigned to periods of a contract annex and works out the norm of a date
 * range from them, in minutes. TBONormHMaarang is one assignment, and its IsValid demands a period
 * within one month, inside the annex's validity and apart from the annex's other assignments.
 * TNormHMaarangud is the annex's list: GetNormH adds up the assignments and fills the days between
 * them from GetVaikeNorm, while SetNormH updates or creates one. Both classes require the annex to
 * use one of the two fixed norm methods.
 */
#include "schedule/normhmaarang.h"

#include <algorithm>
#include <cmath>

#include "lib/exception.h"
#include "lib/formatdatetime.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "lib/numeric.h"
#include "lib/timefmt.h"
#include "model/bodecl.h"
#include "model/botnhmeetod.h"
#include "opf/dm.h"
#include "opf/validity.h"
#include "schedule/botleplisa.h"

namespace qor {

using namespace vix::opf;
using vix::NoDate;
using vix::TIntDate;

namespace {

bool IsFixedNorm(TNormHMeetod m) { return m == nhmFix || m == nhmFixGraafik; }

}  // namespace

const TBOClass& TBONormHMaarang::StaticClass() {
  // The property names registered here are also the field names IsValid attaches to its errors, so
  // a rename has to be made in both places. The reference called "Tooleping" holds an annex, not a
  // contract.
  static const TBOClass cls =
      TBOClassBuilder<TBONormHMaarang>(QStringLiteral("TBONormHMaarang"), &vix::opf::TBasePersistentBO::StaticClass(),
                                       BOClassGUID(17))
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Tooleping"), BOClassGUID(3), &TBONormHMaarang::Tooleping)
          .Property(TPropType::Integer, QStringLiteral("NormH"), &TBONormHMaarang::NormH)
          .TypeName(QStringLiteral("Word"))
          .Property(TPropType::IntDate, QStringLiteral("Alates"), &TBONormHMaarang::Alates)
          .Property(TPropType::IntDate, QStringLiteral("Kuni"), &TBONormHMaarang::Kuni)
          .Build();
  return cls;
}

// Both ends count as inside, so periods sharing a single day overlap. The first test catches a
// period starting within a..b, with NoDate as b meaning no end; the second catches one that began
// earlier and still runs on day a.
bool TBONormHMaarang::Overlaps(TIntDate a, TIntDate b) {
  const TIntDate p = Alates();
  const TIntDate q = Kuni();
  if (p >= a && (b >= p || b == NoDate)) return true;
  return a >= p && a <= q;
}

bool TBONormHMaarang::IsValid(IBOValidityInfoList& errors) {
  TBasePersistentBO::IsValid(errors);
  const IBOToolepinguLisa annex = Tooleping();
  if (!annex) errors->Add(ekRequired, QStringLiteral("Tööleping peab olema määratud"), QStringLiteral("Tooleping"));
  const TIntDate alates = Alates.Raw(), kuni = Kuni.Raw();
  if (alates == NoDate) {
    errors->Add(ekRequired, QStringLiteral("Alguskuupäev peab olema määratud"), QStringLiteral("Alates"));
    // The checks below calculate with both dates, so a missing one ends the validation here; later
    // errors are collected together instead.
    return false;
  }
  if (kuni == NoDate) {
    errors->Add(ekRequired, QStringLiteral("Lõppkuupäev peab olema määratud"), QStringLiteral("Kuni"));
    return false;
  }
  if (alates > kuni)
    errors->Add(ekInvalid, QStringLiteral("Lõppkuupäev peab olema hilisem kui alguskuupäev"), QStringLiteral("Kuni"));
  if (!vix::lib::IsSameMonth(alates, kuni))
    errors->Add(ekInvalid, QStringLiteral("Algus- ja lõppkuupäev peavad olema samas kuus"), QStringLiteral("Kuni"));
  // Both ends count, hence the + 1: a one-day period has 1440 minutes and cannot carry a norm of
  // 1500. The product is widened to 64 bits so that a long period does not overflow.
  if (static_cast<std::int64_t>(kuni - alates + 1) * 1440 < NormH.Raw())
    errors->Add(ekInvalid, QStringLiteral("Periood on lühem kui normtunnid"), QStringLiteral("NormH"));
  if (annex) {
    const TIntDate from = annex->Alates();
    const TIntDate until = annex->Kuni();
    auto inside = [&](TIntDate d) { return d >= from && (until == NoDate || d <= until); };
    if (!inside(alates) || !inside(kuni))
      errors->Add(ekInvalid, QStringLiteral("Alguse ja lõpu kuupäev peavad jääma töölepingu lisa kehtimise vahemikku"),
                  QStringLiteral("Alates"));
    const IBONormtundideMeetod method = annex->NormHMeetod();
    if (!method || !IsFixedNorm(method->Meetod()))
      errors->Add(ekRequired,
                  QStringLiteral("Tööleping peab olema normtundide meetodiga \"") + enumCaption(nhmFix).toString() +
                      QStringLiteral("\" või \"") + enumCaption(nhmFixGraafik).toString() + u'"',
                  QStringLiteral("Tooleping"));
    else if (const IBONormHMaarang other = Kattuv(alates, kuni))
      errors->Add(ekInvalid,
                  QStringLiteral("Periood kattub sama töölepingu lisa normtundide määranguga ") +
                      vix::lib::DayText(other->Alates()) + QStringLiteral(" .. ") + vix::lib::DayText(other->Kuni()),
                  QStringLiteral("Alates"));
  }
  // Errors added by the base class check, or already in the list on entry, make the result false
  // too.
  return errors->GetCount() == 0;
}

IBONormHMaarang TBONormHMaarang::Kattuv(TIntDate alates, TIntDate kuni) {
  const IBOToolepinguLisa annex = Tooleping();
  if (!annex) return nullptr;
  const auto maarangud = annex->GetNormHMaarangud();
  for (int i = 0; i < maarangud->GetCount(); ++i) {
    const IBONormHMaarang m = maarangud->GetItem(i);
    // An assignment must not clash with itself. The identity is compared as well because the list
    // may hold another object for the same stored record; identity 0 is excluded, as unsaved
    // assignments would otherwise all look alike.
    if (m.get() == this || (GetID() != 0 && m->GetID() == GetID())) continue;
    if (m->Overlaps(alates, kuni)) return m;
  }
  return nullptr;
}

QString TBONormHMaarang::GetCaption() {
  return vix::lib::DayText(Alates()) + QStringLiteral(" .. ") + vix::lib::DayText(Kuni()) + u' ' +
         vix::lib::MinutesToText(NormH(), vix::lib::tfTime) + QStringLiteral(" h");
}

std::shared_ptr<TNormHMaarangud> TNormHMaarangud::Create(const IBOToolepinguLisa& annex) {
  const IBONormtundideMeetod method = annex->NormHMeetod();
  if (!method || !IsFixedNorm(method->Meetod()))
    throw vix::Exception(QStringLiteral("Töötundide meetod peab olema FIX"));
  // An annex with identity 0 gets no link and no load, so its list starts empty.
  const QString link = annex->GetID() == 0 ? QString() : QStringLiteral("Tooleping");
  auto list = std::make_shared<TNormHMaarangud>(annex, 0, QStringLiteral("Alates"), link);
  if (!link.isEmpty()) annex->GetDataManager()->LoadChildList(*list);
  return list;
}

IBOToolepinguLisa TNormHMaarangud::Annex() const { return std::dynamic_pointer_cast<TBOToolepinguLisa>(GetOwner()); }

// Splits a..b into a partial first month, a partial last month and the whole months between. For
// 15 January to 10 March it adds the shares of 15-31 January and 1-10 March, then one full norm
// for February.
int TNormHMaarangud::GetVaikeNorm(TIntDate a, TIntDate b) {
  using namespace vix::lib;
  const IBOToolepinguLisa annex = Annex();
  if (!annex || b < a) return 0;
  const int norm = annex->NormpaevaH();
  const IBONormtundideMeetod method = annex->NormHMeetod();
  auto workDays = [&](TIntDate from, TIntDate until) { return method ? method->GetTooPaevi(from, until) : 0; };
  // The share of a month's norm that the working days of from..until within it carry.
  auto share = [&](TIntDate from, TIntDate until) -> int {
    const int whole = workDays(MonthFirstDay(YearOf(from), MonthOf(from)), MonthEndOf(from));
    // A month without working days, or an annex without a method, has nothing to divide by and
    // gives 0. Otherwise a norm of 10080 over 21 working days is 480 a day, so 10 of them carry
    // 4800.
    if (whole == 0) return 0;
    return static_cast<int>(Round(workDays(from, until) * (static_cast<double>(norm) / whole)));
  };
  int result = 0;
  int y1 = YearOf(a), m1 = MonthOf(a), y2 = YearOf(b), m2 = MonthOf(b);
  if (!IsMonthStart(a)) {
    // A range inside one month must end here, or the steps below would count its days a second
    // time.
    if (IsSameMonth(a, b)) return share(a, b);
    result += share(a, MonthEndOf(a));
    IncYearMonth(y1, m1, 1);
  }
  if (!IsMonthEnd(b)) {
    result += share(MonthFirstDay(y2, m2), b);
    IncYearMonth(y2, m2, -1);
  }
  for (int y = y1, m = m1; y < y2 || (y == y2 && m <= m2); IncYearMonth(y, m, 1)) result += norm;
  return result;
}

// Walks the assignments with c as the first day not yet counted, which relies on the list being
// ordered by start date. For 1-20 June with one assignment of 9600 for 11-30 June, days 1-10 get
// the default norm, then 9600 / 20 days = 480 a day adds 4800 for days 11-20.
int TNormHMaarangud::GetNormH(TIntDate a, TIntDate b) {
  TIntDate c = a;
  int sum = 0;
  for (int i = 0; i < GetCount(); ++i) {
    const IBONormHMaarang m = GetItem(i);
    const TIntDate p = m->Alates();
    const TIntDate q = m->Kuni();
    // Days before c are counted already (by an assignment overlapping this one).
    if (m->Overlaps(a, b) && q >= c) {
      if (p == a && q == b) return m->NormH();
      if (p > c) {
        sum += GetVaikeNorm(c, p - 1);
        c = p;
      }
      if (p >= c && q <= b) {
        sum += m->NormH();
      } else {
        // The norm shared out by calendar days.
        const double perDay = static_cast<double>(m->NormH()) / (q - p + 1);
        // Truncation drops any fraction of a minute, and max(p, c) leaves out days an earlier
        // assignment has covered.
        sum += static_cast<int>(std::trunc(perDay * (std::min(q, b) - std::max(p, c) + 1)));
      }
      c = q + 1;
    }
    // Nothing after this can matter: the range is either covered up to b or the remaining
    // assignments start beyond it.
    if (q >= b) break;
  }
  if (c <= b) sum += GetVaikeNorm(c, b);
  return sum;
}

void TNormHMaarangud::SetNormH(TIntDate a, TIntDate b, int normH) {
  const IBOToolepinguLisa annex = Annex();
  // The range is cut to the annex's validity before the search, since assignments are stored with
  // the cut dates. With an annex starting on 10 June, a request for 1-30 June looks for 10-30
  // June. Only an exact match is updated; any other range becomes a new assignment.
  a = std::max(a, annex->Alates());
  if (annex->Kuni() != NoDate) b = std::min(b, annex->Kuni());
  for (int i = 0; i < GetCount(); ++i) {
    const IBONormHMaarang m = GetItem(i);
    if (m->Alates() == a && m->Kuni() == b) {
      m->NormH.Set(normH);
      m->Save();
      return;
    }
  }
  auto m = NewBOOf<TBONormHMaarang>(*annex->GetDataManager());
  m->Tooleping.Set(annex);
  m->Alates.Set(a);
  m->Kuni.Set(b);
  m->NormH.Set(normH);
  m->Save();
}

IBaseBO TBONormHMaarang::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
}

}  // namespace qor
