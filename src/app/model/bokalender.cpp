/*
 * Registers the calendar, holiday rule and holiday kind classes with the object layer and answers
 * questions about days: holiday, shortened day, weekend, working day, and sums over ranges. A rule
 * turns a year into a date; a calendar loads its rules of the days-off kind, builds a year object
 * from them and keeps up to three such years. The day questions find the year through GetAasta and
 * read its bitmap or its sorted holidays. A changed rule reports to its calendar, but the built
 * years stay until ClearData empties the slots.
 */
#include "model/bokalender.h"

#include <algorithm>

#include "lib/exception.h"
#include "lib/formatsettings.h"
#include "lib/intdate.h"
#include "model/bodecl.h"
#include "model/ids.h"
#include "model/kalendriaasta.h"
#include "opf/dm.h"
#include "opf/validity.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

// The descriptor is a function-local static, so it is built once, on the first call, and the
// reference handed out stays valid.
const TBOClass& TBOPyhaLiik::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBOPyhaLiik>(QStringLiteral("TBOPyhaLiik"),
                                                           &vix::opf::TBaseNamedBO::StaticClass(), BOClassGUID(13))
                                  .Creatable()
                                  .Lists()
                                  .Property(TPropType::Integer, QStringLiteral("BkColor"), &TBOPyhaLiik::BkColor)
                                  .TypeName(QStringLiteral("TColor"))
                                  .Build();
  return cls;
}

IBaseBO TBOPyhaLiik::Clone() { return bo::CopyOwnProperties(vix::opf::TBaseNamedBO::Clone(), *this, StaticClass()); }

const TBOClass& TBOPyha::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOPyha>(QStringLiteral("TBOPyha"), &vix::opf::TBaseNamedBO::StaticClass(), BOClassGUID(14))
          .Declares(IID_IOwnedBO)
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Kalender"), BOClassGUID(15), &TBOPyha::Kalender)
          .Reference(QStringLiteral("Liik"), BOClassGUID(13), &TBOPyha::Liik)
          .Enum(QStringLiteral("CalcAlgo"), bo::EnumInfo<TCalcAlgoLiik>(), &TBOPyha::CalcAlgo,
                bo::LoadTo(&TBOPyha::calcAlgo_), &TBOPyha::SetCalcAlgo)
          .Property(TPropType::Integer, QStringLiteral("Kuu"), &TBOPyha::Kuu, bo::LoadTo(&TBOPyha::kuu_),
                    &TBOPyha::SetKuu)
          .TypeName(QStringLiteral("Word"))
          .Property(TPropType::Integer, QStringLiteral("Paev"), &TBOPyha::Paev, bo::LoadTo(&TBOPyha::paev_),
                    &TBOPyha::SetPaev)
          .TypeName(QStringLiteral("Word"))
          .Property(TPropType::Integer, QStringLiteral("AlgAasta"), &TBOPyha::AlgAasta, bo::LoadTo(&TBOPyha::algAasta_),
                    &TBOPyha::SetAlgAasta)
          .TypeName(QStringLiteral("Word"))
          .Property(TPropType::Integer, QStringLiteral("LopAasta"), &TBOPyha::LopAasta, bo::LoadTo(&TBOPyha::lopAasta_),
                    &TBOPyha::SetLopAasta)
          .TypeName(QStringLiteral("Word"))
          .Property(TPropType::Integer, QStringLiteral("Lyhendus"), &TBOPyha::Lyhendus, bo::LoadTo(&TBOPyha::lyhendus_),
                    &TBOPyha::SetLyhendus)
          .TypeName(QStringLiteral("Word"))
          .Property(TPropType::Integer, QStringLiteral("Param"), &TBOPyha::Param, bo::LoadTo(&TBOPyha::param_),
                    &TBOPyha::SetParam)
          .Build();
  return cls;
}

// Reached from SetOwnField when a value really changed. The calendar is held weakly: with none
// set, or one already destroyed, lock() gives null and the change is reported to nobody.
void TBOPyha::TellKalender() {
  if (auto k = Kalender.Raw().lock()) k->ChildChanged();
}

namespace {

// Easter Sunday of a Gregorian year (Knuth's computus; div and mod truncate).
TIntDate EasterSunday(int year) {
  // Worked for 2024: g = 11, c = 21, x = 3, z = 1, d = 2517, e = 139 % 30 = 19, n = 25; then 25 +
  // 7 - 2542 % 7 = 31, so 31 March.
  const int g = year % 19 + 1;
  const int c = year / 100 + 1;
  const int x = 3 * c / 4 - 12;
  const int z = (8 * c + 5) / 25 - 5;
  const int d = 5 * year / 4 - x - 10;
  int e = (11 * g + 20 + z - x) % 30;
  // C++ keeps the sign of the dividend in %, so a late year can come out negative: 9999 gives 11 +
  // 20 + 27 - 63 = -5, which must become 25.
  if (e < 0) e += 30;
  if ((e == 25 && g > 11) || e == 24) ++e;
  int n = 44 - e;
  if (n < 21) n += 30;
  // Moves from the full moon to the Sunday strictly after it, 1 to 7 days on. n counts from 1
  // March, hence the split at 31 below.
  n = n + 7 - (d + n) % 7;
  return n > 31 ? vix::lib::EncodeDate(year, 4, n - 31) : vix::lib::EncodeDate(year, 3, n);
}

// An out-of-range month gives an empty name instead of indexing past the array, so GetKirjeldus
// can also describe a rule that IsValid rejects.
QString MonthName(int month) {
  return month >= 1 && month <= 12 ? vix::lib::FormatSettings().LongMonthNames[month - 1] : QString();
}

QString DayName(int day) {  // 1 = Sunday
  return day >= 1 && day <= 7 ? vix::lib::FormatSettings().LongDayNames[day - 1] : QString();
}

}  // namespace

TIntDate TBOPyha::GetKuupaev(int aasta) {
  EnsureLoaded();
  // Both end years are inclusive, and a LopAasta of 0 means the rule has no end. This test comes
  // before the switch, so an unsupported algorithm raises only in years the rule covers.
  if (aasta < algAasta_ || (lopAasta_ != 0 && lopAasta_ < aasta)) return NoDate;
  TIntDate date = NoDate;
  switch (calcAlgo_) {
    case calFixDate:
      // A day the year lacks (29 February of a common year) gives no date.
      if (!vix::lib::TryEncodeDate(aasta, kuu_, paev_, date)) return NoDate;
      return date;
    case calXthWDay: {
      TIntDate first = NoDate;
      if (!vix::lib::TryEncodeDate(aasta, kuu_, 1, first)) return NoDate;
      const int w = vix::lib::DayOfWeek(first);  // 1 = Sunday, as Param
      // Days from the 1st to the first wanted weekday, 0 to 6; the second % 7 folds a negative
      // difference back. For the second Sunday of May 2024 (param_ 1, paev_ 2) the 1st is a
      // Wednesday, w = 4, so shift = 4 gives 5 May, and one more week gives 12 May.
      const int shift = ((param_ - w) % 7 + 7) % 7;
      return first + shift + (paev_ - 1) * 7;
    }
    case calEaster: {
      if (aasta < 1 || aasta > 9999) return NoDate;
      const TIntDate easter = EasterSunday(aasta);
      // paev_ is a distance in days and param_ only its direction: above 0 after Easter, otherwise
      // before. Good Friday is paev_ 2 with param_ 0. GetKirjeldus splits at the same point, so
      // the two must change together.
      return param_ > 0 ? easter + paev_ : easter - paev_;
    }
    default:
      throw vix::Exception(QStringLiteral("Algorithm not supported: ") + enumName(calcAlgo_).toString());
  }
}

QString TBOPyha::GetKirjeldus() {
  EnsureLoaded();
  switch (calcAlgo_) {
    case calFixDate:
      return QString::number(paev_) + QStringLiteral(". ") + MonthName(kuu_);
    case calXthWDay:
      return MonthName(kuu_) + u' ' + QString::number(paev_) + u' ' + DayName(param_);
    case calEaster:
      if (paev_ == 0) return QStringLiteral("lihavõtte pühapäev");
      return QString::number(paev_) + QStringLiteral(" päeva ") +
             (param_ <= 0 ? QStringLiteral("enne") : QStringLiteral("peale")) + QStringLiteral(" lihavõtteid");
    default:
      return enumName(calcAlgo_).toString();
  }
}

bool TBOPyha::IsValid(IBOValidityInfoList& errors) {
  // The base's own result is not used; what it adds to the list counts through GetCount at the
  // end. An entry already in `errors` on entry therefore also makes the answer False.
  TBaseNamedBO::IsValid(errors);
  if (!Liik()) errors->Add(ekRequired, QStringLiteral("Püha liik peab olema määratud"), QStringLiteral("Liik"));
  if (algAasta_ == 0)
    errors->Add(ekRequired, QStringLiteral("Püha algusaasta peab olema määratud"), QStringLiteral("AlgAasta"));
  else if (lopAasta_ != 0 && lopAasta_ < algAasta_)
    errors->Add(ekInvalid, QStringLiteral("Lõppaasta peab olema peale Algaastat!"), QStringLiteral("LopAasta"));
  switch (calcAlgo_) {
    case calUnknown:
      errors->Add(ekRequired, QStringLiteral("Püha algoritm peab olema määratud"), QStringLiteral("CalcAlgo"));
      break;
    case calFixDate:
      // The day must exist in its month in some year: 29 February is allowed (leap years
      // only), 30 February and 31 April are not.
      if (kuu_ < 1 || kuu_ > 12 || paev_ < 1 || paev_ > vix::lib::DaysInMonth(2000, kuu_))
        errors->Add(ekInvalid, QStringLiteral("Kuu või päeva number vigane"), QStringLiteral("Kuu"));
      break;
    case calXthWDay:
      if (param_ < 1 || param_ > 7)
        errors->Add(ekInvalid, QStringLiteral("Nädalapäeva number on vigane: ") + QString::number(param_),
                    QStringLiteral("Kuu"));
      // A weekday falls at most five times in a month, so 5 is the highest ordinal.
      if (paev_ < 1 || paev_ > 5)
        errors->Add(ekInvalid, QStringLiteral("Päeva number on vigane: ") + QString::number(paev_),
                    QStringLiteral("Paev"));
      break;
    case calEaster:
      if (paev_ > 365 || paev_ < 0)
        errors->Add(ekInvalid, QStringLiteral("Päeva number ei saa olla suurem kui 365, on: ") + QString::number(paev_),
                    QStringLiteral("Paev"));
      break;
    default:
      break;
  }
  return errors->GetCount() == 0;
}

IBaseBO TBOPyha::GetOwner() { return Kalender.Raw().lock(); }

// An owner that is null or not a calendar casts to null and so leaves the rule without a calendar.
void TBOPyha::SetOwner(const IBaseBO& owner) { Kalender.Raw() = std::dynamic_pointer_cast<TBOKalender>(owner); }

IBaseBO TBOPyha::Clone() { return bo::CopyOwnProperties(vix::opf::TBaseNamedBO::Clone(), *this, StaticClass()); }

// Writes the members directly rather than through the setters, so emptying a rule does not tell
// the calendar that it changed.
void TBOPyha::ClearData() {
  vix::opf::TBaseNamedBO::ClearData();
  calcAlgo_ = calUnknown;
  kuu_ = 0;
  paev_ = 0;
  algAasta_ = 0;
  lopAasta_ = 0;
  lyhendus_ = 0;
  param_ = 0;
}

const TBOClass& TBOKalender::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBOKalender>(QStringLiteral("TBOKalender"),
                                                           &vix::opf::TBaseNamedBO::StaticClass(), BOClassGUID(15))
                                  .Declares(IID_IOwnerBO)
                                  .Creatable()
                                  .Lists()
                                  .Build();
  return cls;
}

IBOList<TBOPyha> TBOKalender::LoadPyhad() {
  auto list = std::make_shared<TBaseBOList<TBOPyha>>();
  // Without an identity there are no stored rules to match, so the query is skipped.
  if (GetID() == 0) return list;
  IFilterPtr f = GetDataManager()->CreateFilterFor(BOClassGUID(cid::IBOPyha));
  f->SetIDsOnly(false);
  f->GetRoot()->AddTermAND(BOClassGUID(cid::IBOPyha), QStringLiteral("Kalender"), ftoEq,
                           TVariant(IBaseBO(SharedThis())));
  f->AddOrderBy(BOClassGUID(cid::IBOPyha), QStringLiteral("Name"), false);
  f->AddOrderBy(BOClassGUID(cid::IBOPyha), QStringLiteral("AlgAasta"), true);
  list->AddList(f->Execute());
  return list;
}

std::shared_ptr<TChildsBOList<TBOPyha>> TBOKalender::GetPyhadList() {
  EnsureLoaded();
  if (!pyhad_) {
    // An unsaved calendar has no stored rules: its list starts empty.
    const QString link = GetID() == 0 ? QString() : QStringLiteral("Kalender");
    pyhad_ = TChildsBOList<TBOPyha>::Create(SharedThis(), 0, QStringLiteral("Name"), link);
  }
  return pyhad_;
}

// Asking for the child list builds it. From then on ChildChanged marks the calendar as changed,
// because it tests pyhad_.
std::shared_ptr<IChildsBOList> TBOKalender::GetChildList() { return GetPyhadList(); }

void TBOKalender::Refresh() {
  // The rules are refreshed while the list still stands, since ClearData resets pyhad_. A list
  // never asked for is not built here.
  if (pyhad_)
    for (int i = 0; i < pyhad_->GetCount(); ++i) pyhad_->GetItem(i)->Refresh();
  TBaseNamedBO::Refresh();
}

void TBOKalender::ClearData() {
  TBaseNamedBO::ClearData();
  // Slots and replacement index are reset together: the slots refill from 0, so the index must
  // point at 0 again for the oldest year to be the first replaced.
  aastad_ = {};
  jargmineAsendatav_ = 0;
  pyhad_.reset();
}

std::vector<IBOPyha> TBOKalender::LoadKaheAastaPyhad(int aasta) {
  std::vector<IBOPyha> rules;
  if (GetID() == 0) return rules;
  auto dm = GetDataManager();
  const TGUID cls = BOClassGUID(cid::IBOPyha);
  IFilterPtr f = dm->CreateFilterFor(cls);
  f->SetIDsOnly(false);
  IFilterNodePtr root = f->GetRoot();
  root->AddTermAND(cls, QStringLiteral("Kalender"), ftoEq, TVariant(IBaseBO(SharedThis())));
  IBaseBO kind;
  // Only rules of this one kind make days holidays, so the kind object is fetched to serve as the
  // filter value.
  dm->GetBO(BOClassGUID(cid::IBOPyhaLiik), RiigipyhaLiikId, kind);
  root->AddTermAND(cls, QStringLiteral("Liik"), ftoEq, TVariant(kind));
  // For 2024 this admits rules starting in 2025 as well, as they may make the next 1 January a
  // holiday. The end-year group below drops a rule that ended in 2023.
  root->AddTermAND(cls, QStringLiteral("AlgAasta"), ftoLTEq, TVariant(aasta + 1));
  // No end year is stored as 0 (or NULL by other writers).
  IFilterNodePtr end = root->NewTerm(cls, QStringLiteral("LopAasta"), ftoGTEq, TVariant(aasta));
  end->AddTermOR(cls, QStringLiteral("LopAasta"), ftoIsNULL, TVariant());
  end->AddTermOR(cls, QStringLiteral("LopAasta"), ftoEq, TVariant(0));
  // The three end-year alternatives form a node of their own, joined by AND as a whole. Put
  // straight on the root, an OR would let in rules of other calendars or kinds.
  root->AddAND(end);
  IAnyBOList found = f->Execute();
  for (int i = 0; i < found->GetCount(); ++i)
    if (auto p = std::dynamic_pointer_cast<TBOPyha>(found->GetItem(i))) rules.push_back(p);
  return rules;
}

std::shared_ptr<TKalendriaasta> TBOKalender::BuildAasta(int aasta) {
  // A rule of only one of the two years has no date in the other (GetKuupaev checks the
  // years), so one load serves the year and the next year's first day.
  const std::vector<IBOPyha> rules = LoadKaheAastaPyhad(aasta);
  auto year = std::make_shared<TKalendriaasta>(this, aasta, rules);
  // Stores whether the next 1 January is a holiday, so that 31 December can look one bit ahead in
  // its own year's bitmap. The next year takes no slot for this.
  year->SetJargmiseAastaAlgus(TKalendriaasta::AlgabPyhaga(aasta + 1, rules));
  return year;
}

// Looks for the year, then for an empty slot, then replaces. After 2022, 2023 and 2024 have filled
// the slots, 2025 takes the place of 2022 and the next newcomer that of 2023; a hit does not
// change this order.
std::shared_ptr<const TKalendriaasta> TBOKalender::GetAasta(int aasta) {
  EnsureLoaded();
  for (const auto& y : aastad_)
    if (y && y->Aasta() == aasta) return y;
  for (auto& y : aastad_)
    if (!y) return y = BuildAasta(aasta);
  // Built before the slot is touched, so an exception leaves the old year and the index in place.
  std::shared_ptr<TKalendriaasta> built = BuildAasta(aasta);
  aastad_[jargmineAsendatav_] = built;
  jargmineAsendatav_ = (jargmineAsendatav_ + 1) % 3;
  return built;
}

// DayOfTheWeek counts from Monday = 1, so 6 and 7 are Saturday and Sunday. DayOfWeek, used in
// GetKuupaev, counts from Sunday = 1; the two must not be swapped.
bool TBOKalender::IsNadalavahetus(TIntDate d) { return vix::lib::DayOfTheWeek(d) >= 6; }

bool TBOKalender::IsPyha(TIntDate d) { return GetAasta(vix::lib::YearOf(d))->IsPyha(d); }

// The year is taken from d + 1, not d: 31 December 2024 asks the year 2025.
bool TBOKalender::IsPyhaEelne(TIntDate d) { return GetAasta(vix::lib::YearOf(d + 1))->HasLyhendav(d + 1); }

TPaevaTyyp TBOKalender::GetPaevaTyyp(TIntDate d) {
  auto year = GetAasta(vix::lib::YearOf(d));
  // Bit numbers start at 1 for 1 January, so 23 February is 54 and the holiday after it is bit 55.
  const auto n = static_cast<std::uint32_t>(d - year->Algus() + 1);
  if (year->PyhaBitid().Get(n)) return ptRiigipyha;
  // The bit is tested first, so IsPyhaEelne, which on 31 December may have to build the next year,
  // runs only when a holiday follows. Standing before the weekend test, this makes a Saturday
  // before a shortening holiday ptLyhendatud.
  if (year->PyhaBitid().Get(n + 1) && IsPyhaEelne(d)) return ptLyhendatud;
  if (IsNadalavahetus(d)) return ptNadalavahetus;
  return ptToopaev;
}

// With the weekend tested first, a holiday on a Saturday counts as weekend here, whereas
// GetPaevaTyyp calls it ptRiigipyha.
TPaevaTyyp TBOKalender::GetNormPaevaTyyp(TIntDate d) {
  if (IsNadalavahetus(d)) return ptNadalavahetus;
  return NormTooPaevaTyyp(*GetAasta(vix::lib::YearOf(d)), d);
}

// Precondition: d lies in `year` and is a weekday; neither is checked here, both callers see to
// it.
TPaevaTyyp TBOKalender::NormTooPaevaTyyp(const TKalendriaasta& year, TIntDate d) {
  const auto n = static_cast<std::uint32_t>(d - year.Algus() + 1);
  if (year.PyhaBitid().Get(n)) return ptRiigipyha;
  // Inside the year the next day's holidays are this year's; the last day asks the next
  // year itself, as built, not the bit its predecessor took of it.
  const bool eelne =
      static_cast<int>(n) < year.Paevi() ? year.PyhaBitid().Get(n + 1) && year.HasLyhendav(d + 1) : IsPyhaEelne(d);
  return eelne ? ptLyhendatud : ptToopaev;
}

int TBOKalender::CountPaevad(TIntDate a, TIntDate b, std::uint8_t mask) {
  int count = 0;
  // One pass per calendar year; the inner loop advances d, and since d never starts beyond `last`,
  // every pass moves on. With b < a nothing runs and the count is 0.
  for (TIntDate d = a; d <= b;) {
    const int y = vix::lib::YearOf(d);
    const TIntDate last = std::min(b, vix::lib::EncodeDate(y, 12, 31));
    // Fetched at the first weekday, so that weekends alone build no year.
    std::shared_ptr<const TKalendriaasta> year;
    for (; d <= last; ++d) {
      TPaevaTyyp t = ptNadalavahetus;
      if (!IsNadalavahetus(d)) {
        if (!year) year = GetAasta(y);
        t = NormTooPaevaTyyp(*year, d);
      }
      if (mask & (1u << t)) ++count;
    }
  }
  return count;
}

TPyhadeList TBOKalender::GetPyhad(TIntDate a, TIntDate b) {
  TPyhadeList result;
  if (b < a) return result;
  for (int y = vix::lib::YearOf(a), last = vix::lib::YearOf(b); y <= last; ++y) {
    auto year = GetAasta(y);
    // Starts at the first holiday not before a and stops after b. Visiting years in ascending
    // order keeps the result in date order, and the local pointer keeps a year alive if a long
    // range pushes it out of its slot.
    for (auto it = year->LowerBound(a); it != year->Pyhad().end() && it->Kuupaev <= b; ++it) result.push_back(*it);
  }
  return result;
}

TPyhadeList TBOKalender::GetLyhendavadPyhad(TIntDate a, TIntDate b) {
  TPyhadeList result = GetPyhad(a, b);
  std::erase_if(result, [](const TPyhaPaev& p) { return p.Pyha->Lyhendus() == 0; });
  return result;
}

int TBOKalender::GetLyhendusteSumma(TIntDate a, TIntDate b) {
  // Holidays H with A < H <= B + 1: their previous day lies in A..B.
  int sum = 0;
  // Two holidays on one date both add their minutes, and weekends are not looked at, so the sum
  // need not match the days that CountPaevad reports as shortened.
  for (const TPyhaPaev& p : GetPyhad(a + 1, b + 1)) sum += p.Pyha->Lyhendus();
  return sum;
}

}  // namespace qor
