#pragma once
#include <memory>
#include <vector>

#include "lib/types.h"
#include "model/bofwd.h"
#include "schedule/calcvarfilter.h"
#include "schedule/graafikugaobjekt.h"
#include "schedule/tootajamatcher.h"

// The computations of calculated variables (model/bocalcvar.h) over objects with a
// schedule (contract annexes, contracts and their plan views), and the compiled condition
// of a variable.
namespace qor {

// The variable's condition as a matcher (its Filter): variables 1, 8 and 9 take
// SharedTootunnidFilter and 7 SharedTooluusFilter whatever their Expression; every other
// variable its Expression compiled (TTootajaFilterEngine), nullptr without one (or with an
// empty tree). Compiled once and kept with the variable until its condition changes or its
// data are cleared. Compilation errors pass on and nothing is kept.
ITootajaFilterMatcherPtr GetCalcVarFilter(TBOCalcVar& variable);

// GetCalcVarFilter as a source of compiled conditions (schedule/calcvarfilter.h): the
// program's (StandardCoreContext). One object for the whole process.
ICalcVarFilterSource& StoredCalcVarFilters();

// What one variable computes. Ranges are alates..kuni, inclusive days; `element` (an
// analytics-combination element as a matcher, may be nullptr) narrows the variable's
// condition (both apply through CreateAND). Results are new objects; nullptr is an
// empty answer. Errors of the computations pass on.
class TCalcVariable {
 public:
  explicit TCalcVariable(IBOCalcVariable variable);
  const IBOCalcVariable& Variable() const { return variable_; }

  // The one-month forms: the first to the last day of aasta/kuu.
  int GetKuuValue(IGraafikugaObjekt& object, int aasta, int kuu);
  vix::Currency GetKuuRahaValue(IGraafikugaObjekt& object, int aasta, int kuu);
  IYletunnid GetKuuYletundideInfo(IGraafikugaObjekt& object, int aasta, int kuu);
  INormtunnid GetKuuNormiInfo(IGraafikugaObjekt& object, int aasta, int kuu);
  ITootunnid GetKuuTundideSumma(IGraafikugaObjekt& object, int aasta, int kuu);

  // By kind: cvkMinutes the total of GetTundideSumma (GetElemendiTundideSumma with an
  // element); the counts CountGrItems mode 0, 1, 2; cvkNormH the resulting norm;
  // cvkKuuYleH and cvkPerYleH the overtime total of GetYletundideInfo; cvkLuusH the
  // downtime total; cvkRaha the minutes of GetLisatasudeSummad; cvkPuhkuseSaldo the
  // vacation balance on kuni in whole days, halves to the even one. 0 for an empty
  // answer; 2147483647 for an unknown kind.
  int GetValue(IGraafikugaObjekt& object, vix::TIntDate alates, vix::TIntDate kuni,
               const ITootajaFilterMatcherPtr& element = nullptr);
  // Source cvsLisatasu: kind cvkRaha the money of the extra pays, other kinds 0; other
  // sources: cvkPuhkuseSaldo the vacation balance on kuni (days, four decimals), else 0.
  vix::Currency GetRahaValue(IGraafikugaObjekt& object, vix::TIntDate alates, vix::TIntDate kuni,
                             const ITootajaFilterMatcherPtr& element = nullptr);
  INormtunnid GetNormiInfo(IGraafikugaObjekt& object, vix::TIntDate alates, vix::TIntDate kuni);
  // cvkLuusH the downtime; else by Source: cvsGraafik the holiday hours (cvfPyha) or the
  // worked hours, cvsPlaan the planned hours, cvsLisatasu nothing; reduced to TooHLiik
  // when it is set.
  ITootunnid GetTundideSumma(IGraafikugaObjekt& object, vix::TIntDate alates, vix::TIntDate kuni);
  // As GetTundideSumma with the element; only cvkMinutes and cvkLuusH, other kinds raise
  // vix::Exception "Unknown calcvar kind: <member name>".
  ITootunnid GetElemendiTundideSumma(IGraafikugaObjekt& object, vix::TIntDate alates, vix::TIntDate kuni,
                                     const ITootajaFilterMatcherPtr& element);
  // Variables 4 and 5: the contract's overtime from the start of the overtime period of
  // alates's month to the day before alates (4) or to the earlier of the period's end and
  // kuni (5), against the contract's norm of the same days; an object that is no
  // contract, annex or annex plan view raises vix::Exception "Src peab olema tooleping
  // voi selle lisa". Others: cvkKuuYleH the object's overtime of the range against its
  // norm, cvkPerYleH the period overtime of kuni's month; other kinds nothing.
  IYletunnid GetYletundideInfo(IGraafikugaObjekt& object, vix::TIntDate alates, vix::TIntDate kuni);
  IYletunnid GetPerioodiYletundideInfo(IGraafikugaObjekt& object, vix::TIntDate kuupaev);
  // Source cvsLisatasu only: the extra pays the condition and the element accept.
  ILisatasudeSumma GetLisatasudeSummad(IGraafikugaObjekt& object, vix::TIntDate alates, vix::TIntDate kuni,
                                       const ITootajaFilterMatcherPtr& element = nullptr);

  // Over several objects.
  using TObjects = std::vector<IGraafikugaObjektPtr>;
  int SumValue(const TObjects& objects, vix::TIntDate alates, vix::TIntDate kuni,
               const ITootajaFilterMatcherPtr& element = nullptr);
  vix::Currency SumRahaValue(const TObjects& objects, vix::TIntDate alates, vix::TIntDate kuni,
                             const ITootajaFilterMatcherPtr& element = nullptr);
  // The norms combined field by field; nullptr for no objects.
  INormtunnid SumNormiInfo(const TObjects& objects, vix::TIntDate alates, vix::TIntDate kuni);
  // GetElemendiTundideSumma of each merged by hour kind; nullptr when none answered.
  ITootunnid SumTundideSumma(const TObjects& objects, vix::TIntDate alates, vix::TIntDate kuni,
                             const ITootajaFilterMatcherPtr& element = nullptr);
  // A new sum with every object's GetLisatasudeSummad added.
  ILisatasudeSumma SumLisatasudeSummad(const TObjects& objects, vix::TIntDate alates, vix::TIntDate kuni,
                                       const ITootajaFilterMatcherPtr& element = nullptr);

 private:
  // The condition, with the element ANDed when both are there.
  ITootajaFilterMatcherPtr Matcher(const ITootajaFilterMatcherPtr& element);
  ITootunnid Tunnid(IGraafikugaObjekt& object, vix::TIntDate alates, vix::TIntDate kuni,
                    ITootajaFilterMatcher* matcher);

  IBOCalcVariable variable_;
};

}  // namespace qor
