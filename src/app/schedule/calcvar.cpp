/*
 * Works out what one calculated variable yields for an object with a schedule: minutes, counts,
 * money, a norm or overtime. The variable's kind, source and flags choose which question the
 * object is asked, and the object does the counting. Where a condition applies, it is compiled
 * into a matcher, joined with the caller's element and handed to the object. The compiled
 * condition is kept on the variable, so instances over the same variable share it. The month forms
 * and the sums over several objects are built on the range methods.
 */
#include "schedule/calcvar.h"

#include <cmath>
#include <limits>

#include "lib/exception.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "model/bocalcvar.h"
#include "model/enums.h"
#include "model/ids.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/calcvarfilter.h"
#include "schedule/filtertl2blr.h"
#include "schedule/grsnapshot.h"
#include "schedule/matchers.h"

namespace qor {

using vix::Currency;
using vix::TIntDate;

// --- the compiled condition ---

namespace {

ITootajaFilterMatcherPtr compile(TBOCalcVar& variable) {
  switch (variable.GetID()) {
    case TootunnidCalcVarId:
    case PyhaHCalcVarId:
    case PlaanHCalcVarId:
      return SharedTootunnidFilter();
    case TooluusCalcVarId:
      return SharedTooluusFilter();
    default:
      break;
  }
  // A null result stands for no restriction and is kept like any other, so callers must be ready
  // for a null matcher.
  const vix::opf::IFilterNodePtr tree = variable.Expression();
  // An empty tree is no condition.
  if (!tree || (tree->GetKind() == vix::opf::fnkRoot && tree->GetCount() == 0)) return nullptr;
  return std::make_shared<TTootajaFilterEngine>(tree);
}

// Holds no state, so one instance can serve every caller. HasConditions stays at its inherited
// true, which lets CalcVarFilter go on to GetFilter.
class TCalcVarFilters final : public ICalcVarFilterSource {
 public:
  ITootajaFilterMatcherPtr GetFilter(TBOCalcVar& variable) override { return GetCalcVarFilter(variable); }
};

}  // namespace

// Loads the variable first, because compile reads its id and expression. IsCompiled is asked
// instead of testing the filter for null, since null is a valid result for a variable without a
// condition and would otherwise be compiled again on each call. When compile throws,
// SetCompiledFilter is not reached and the next call tries again.
ITootajaFilterMatcherPtr GetCalcVarFilter(TBOCalcVar& variable) {
  variable.EnsureLoaded();
  if (!variable.IsCompiled()) variable.SetCompiledFilter(compile(variable));
  return variable.CompiledFilter();
}

// The source is built on the first call and lives until the program ends; callers get a reference
// and must not delete it.
ICalcVarFilterSource& StoredCalcVarFilters() {
  static TCalcVarFilters source;
  return source;
}

// --- the computations ---

TCalcVariable::TCalcVariable(IBOCalcVariable variable) : variable_(std::move(variable)) {
  // The methods use variable_ without a check, so a null one is refused here.
  if (!variable_) throw vix::Exception(QStringLiteral("TCalcVariable: no calculated variable"));
}

// Returns null when there is neither a condition nor an element. The object methods take a raw
// pointer, and CreateAND gives a matcher that nobody else holds, so the caller has to keep the
// result in a local until the object has answered.
ITootajaFilterMatcherPtr TCalcVariable::Matcher(const ITootajaFilterMatcherPtr& element) {
  ITootajaFilterMatcherPtr filter = GetCalcVarFilter(*variable_);
  if (filter && element) return TTootajaFilterEngine::CreateAND(filter, element);
  return filter ? filter : element;
}

ITootunnid TCalcVariable::Tunnid(IGraafikugaObjekt& object, TIntDate alates, TIntDate kuni,
                                 ITootajaFilterMatcher* matcher) {
  ITootunnid sum;
  switch (variable_->Source()) {
    case cvsGraafik:
      sum = variable_->Flags().contains(cvfPyha) ? object.GetPyhadeTunnid(alates, kuni, matcher)
                                                 : object.GetTootunnid(alates, kuni, matcher);
      break;
    case cvsPlaan:
      sum = object.GetPlaneeritudTunnid(alates, kuni, matcher);
      break;
    default:
      return nullptr;
  }
  // With an hour kind set, the answer is replaced by a sum of that kind alone: 480 minutes, 120 of
  // them of the kind, become a sum of 120. A null sum stays null and does not turn into a zero
  // sum.
  const IBOTootundideLiik liik = variable_->TooHLiik();
  if (liik && sum) return TTootundideSumma::CreateSingle(sum->GetMinutid(liik), liik);
  return sum;
}

ITootunnid TCalcVariable::GetTundideSumma(IGraafikugaObjekt& object, TIntDate alates, TIntDate kuni) {
  // Downtime is answered before a matcher is made, so neither the condition nor TooHLiik narrows
  // it.
  if (variable_->Liik() == cvkLuusH) return object.GetTooluusiTunnid(alates, kuni);
  const ITootajaFilterMatcherPtr matcher = Matcher(nullptr);
  return Tunnid(object, alates, kuni, matcher.get());
}

ITootunnid TCalcVariable::GetElemendiTundideSumma(IGraafikugaObjekt& object, TIntDate alates, TIntDate kuni,
                                                  const ITootajaFilterMatcherPtr& element) {
  const TCalcVarKind kind = variable_->Liik();
  // SumTundideSumma comes through here even without an element, so a norm or overtime variable
  // raises there too, once there is at least one object.
  if (kind != cvkMinutes && kind != cvkLuusH)
    throw vix::Exception(QStringLiteral("Unknown calcvar kind: ") + enumName(kind).toString());
  const ITootajaFilterMatcherPtr matcher = Matcher(element);
  return Tunnid(object, alates, kuni, matcher.get());
}

ILisatasudeSumma TCalcVariable::GetLisatasudeSummad(IGraafikugaObjekt& object, TIntDate alates, TIntDate kuni,
                                                    const ITootajaFilterMatcherPtr& element) {
  if (variable_->Source() != cvsLisatasu) return nullptr;
  const ITootajaFilterMatcherPtr matcher = Matcher(element);
  return object.GetLisatatasudeSumma(alates, kuni, matcher.get());
}

INormtunnid TCalcVariable::GetNormiInfo(IGraafikugaObjekt& object, TIntDate alates, TIntDate kuni) {
  return object.GetNormtooaeg(alates, kuni);
}

namespace {

// The contract whose overtime periods variables 4 and 5 follow.
IBOTooleping lepinguOf(IGraafikugaObjekt& object) {
  // SharedThis joins the ownership the contract already has; a new shared_ptr made from the raw
  // address would delete it a second time.
  if (auto* leping = dynamic_cast<TBOTooleping*>(&object))
    return std::static_pointer_cast<TBOTooleping>(leping->SharedThis());
  if (auto* lisa = dynamic_cast<TBOToolepinguLisa*>(&object)) return lisa->Tooleping();
  // A plan view without an annex falls through to the exception. The contract returned for an
  // annex may itself be null, which the caller checks.
  if (auto* plaan = dynamic_cast<TLepingulisaGraafikuSnapshot*>(&object))
    if (plaan->GetToolepinguLisa()) return plaan->GetToolepinguLisa()->Tooleping();
  throw vix::Exception(QStringLiteral("Src peab olema tooleping voi selle lisa"));
}

}  // namespace

IYletunnid TCalcVariable::GetYletundideInfo(IGraafikugaObjekt& object, TIntDate alates, TIntDate kuni) {
  const vix::TBOID id = variable_->GetID();
  // These two variables are recognised by id before the kind is looked at. Their figures come from
  // the contract even when the object is an annex or a plan view.
  if (id == YleHSaldoKuuAlgusCalcVarId || id == YleHSaldoKuuLoppCalcVarId) {
    const IBOTooleping leping = lepinguOf(object);
    if (!leping) throw vix::Exception(QStringLiteral("Src peab olema tooleping voi selle lisa"));
    TIntDate algus = vix::NoDate, lopp = vix::NoDate;
    leping->GetYleHPerioodiPiirid(vix::lib::YearOf(alates), vix::lib::MonthOf(alates), algus, lopp);
    if (algus == vix::NoDate) return nullptr;
    // With a period of 1 January to 30 April and a range of 1 to 31 March, the opening balance
    // runs from 1 January to the last day of February and the closing one from 1 January to 31
    // March.
    const TIntDate end = id == YleHSaldoKuuAlgusCalcVarId ? alates - 1 : std::min(lopp, kuni);
    // When alates is the first day of the period, the opening balance would end the day before the
    // period starts. The empty range gives null, which GetValue turns into 0.
    if (end < algus) return nullptr;
    return leping->GetYletunnid(algus, end, leping->GetNormtooaeg(algus, end));
  }
  switch (variable_->Liik()) {
    case cvkKuuYleH:
      return object.GetYletunnid(alates, kuni, object.GetNormtooaeg(alates, kuni));
    case cvkPerYleH:
      return object.GetPerioodiYletunnid(vix::lib::YearOf(kuni), vix::lib::MonthOf(kuni));
    default:
      return nullptr;
  }
}

IYletunnid TCalcVariable::GetPerioodiYletundideInfo(IGraafikugaObjekt& object, TIntDate kuupaev) {
  return object.GetPerioodiYletunnid(vix::lib::YearOf(kuupaev), vix::lib::MonthOf(kuupaev));
}

int TCalcVariable::GetValue(IGraafikugaObjekt& object, TIntDate alates, TIntDate kuni,
                            const ITootajaFilterMatcherPtr& element) {
  auto total = [](const ITootunnid& t) { return t ? t->GetKokku() : 0; };
  switch (variable_->Liik()) {
    case cvkMinutes:
      return total(element ? GetElemendiTundideSumma(object, alates, kuni, element)
                           : GetTundideSumma(object, alates, kuni));
    case cvkItemCount:
    case cvkRootCount:
    case cvkDateCount: {
      const ITootajaFilterMatcherPtr matcher = Matcher(element);
      // The mode is the distance from cvkItemCount, so the three count kinds must stay adjacent
      // and in this order in the enum.
      return object.CountGrItems(variable_->Liik() - cvkItemCount, alates, kuni, matcher.get());
    }
    case cvkNormH: {
      const INormtunnid norm = object.GetNormtooaeg(alates, kuni);
      return norm ? norm->GetNormtunnid() : 0;
    }
    case cvkKuuYleH:
    case cvkPerYleH: {
      const IYletunnid yle = GetYletundideInfo(object, alates, kuni);
      return yle ? yle->GetYletundeKokku() : 0;
    }
    case cvkLuusH:
      return total(object.GetTooluusiTunnid(alates, kuni));
    case cvkRaha: {
      const ILisatasudeSumma summa = GetLisatasudeSummad(object, alates, kuni, element);
      return summa ? summa->GetMinutidKokku() : 0;
    }
    case cvkPuhkuseSaldo: {
      const IPuhkuseSaldo saldo = object.GetPuhkuseSaldo(kuni);
      if (!saldo) return 0;
      // The raw balance is in 1/10000 of a day. Under the default rounding mode 125000 (12.5 days)
      // gives 12 and 135000 (13.5 days) gives 14.
      return static_cast<int>(std::nearbyintl(static_cast<long double>(saldo->GetSaldo().raw) / 10000.0L));
    }
    default:
      return std::numeric_limits<std::int32_t>::max();
  }
}

Currency TCalcVariable::GetRahaValue(IGraafikugaObjekt& object, TIntDate alates, TIntDate kuni,
                                     const ITootajaFilterMatcherPtr& element) {
  // The source is tested before the kind, so a cvsLisatasu variable of kind cvkPuhkuseSaldo gives
  // zero here and not the balance.
  if (variable_->Source() == cvsLisatasu) {
    if (variable_->Liik() != cvkRaha) return Currency();
    const ITootajaFilterMatcherPtr matcher = Matcher(element);
    const ILisatasudeSumma summa = object.GetLisatatasudeSumma(alates, kuni, matcher.get());
    return summa ? summa->GetSummaKokku() : Currency();
  }
  if (variable_->Liik() == cvkPuhkuseSaldo) {
    const IPuhkuseSaldo saldo = object.GetPuhkuseSaldo(kuni);
    // The balance keeps its fraction: 12.5 days stay 12.5, where GetValue gives 12.
    return saldo ? saldo->GetSaldo() : Currency();
  }
  return Currency();
}

// --- one month ---

int TCalcVariable::GetKuuValue(IGraafikugaObjekt& object, int aasta, int kuu) {
  return GetValue(object, vix::lib::MonthFirstDay(aasta, kuu), vix::lib::MonthLastDay(aasta, kuu));
}
Currency TCalcVariable::GetKuuRahaValue(IGraafikugaObjekt& object, int aasta, int kuu) {
  return GetRahaValue(object, vix::lib::MonthFirstDay(aasta, kuu), vix::lib::MonthLastDay(aasta, kuu));
}
IYletunnid TCalcVariable::GetKuuYletundideInfo(IGraafikugaObjekt& object, int aasta, int kuu) {
  return GetYletundideInfo(object, vix::lib::MonthFirstDay(aasta, kuu), vix::lib::MonthLastDay(aasta, kuu));
}
INormtunnid TCalcVariable::GetKuuNormiInfo(IGraafikugaObjekt& object, int aasta, int kuu) {
  return GetNormiInfo(object, vix::lib::MonthFirstDay(aasta, kuu), vix::lib::MonthLastDay(aasta, kuu));
}
ITootunnid TCalcVariable::GetKuuTundideSumma(IGraafikugaObjekt& object, int aasta, int kuu) {
  return GetTundideSumma(object, vix::lib::MonthFirstDay(aasta, kuu), vix::lib::MonthLastDay(aasta, kuu));
}

// --- several objects ---

int TCalcVariable::SumValue(const TObjects& objects, TIntDate alates, TIntDate kuni,
                            const ITootajaFilterMatcherPtr& element) {
  int sum = 0;
  // Each object's value is rounded before it is added. Two vacation balances of 12.5 days make 12
  // + 12 = 24 here, while SumRahaValue makes 25.
  for (const IGraafikugaObjektPtr& o : objects) sum += GetValue(*o, alates, kuni, element);
  return sum;
}

Currency TCalcVariable::SumRahaValue(const TObjects& objects, TIntDate alates, TIntDate kuni,
                                     const ITootajaFilterMatcherPtr& element) {
  Currency sum;
  for (const IGraafikugaObjektPtr& o : objects) sum += GetRahaValue(*o, alates, kuni, element);
  return sum;
}

INormtunnid TCalcVariable::SumNormiInfo(const TObjects& objects, TIntDate alates, TIntDate kuni) {
  INormtunnid sum;
  for (size_t i = 0; i < objects.size(); ++i) {
    INormtunnid norm = GetNormiInfo(*objects[i], alates, kuni);
    // The first norm is taken as it is, because there is no earlier sum to combine it with; the
    // index decides this, not a null test on sum.
    sum = i == 0 ? norm : TNormtundideInfo::CreateSum(sum, norm);
  }
  return sum;
}

ITootunnid TCalcVariable::SumTundideSumma(const TObjects& objects, TIntDate alates, TIntDate kuni,
                                          const ITootajaFilterMatcherPtr& element) {
  ITootunnid sum;
  for (const IGraafikugaObjektPtr& o : objects) {
    const ITootunnid t = GetElemendiTundideSumma(*o, alates, kuni, element);
    AddInto(sum, t);
  }
  return sum;
}

ILisatasudeSumma TCalcVariable::SumLisatasudeSummad(const TObjects& objects, TIntDate alates, TIntDate kuni,
                                                    const ITootajaFilterMatcherPtr& element) {
  // The sum is created up front, so the result is never null: without objects it is an empty sum,
  // where SumTundideSumma returns null.
  auto sum = std::make_shared<TLisatasudeSumma>();
  for (const IGraafikugaObjektPtr& o : objects) sum->AddSummad(GetLisatasudeSummad(*o, alates, kuni, element));
  return sum;
}

}  // namespace qor
