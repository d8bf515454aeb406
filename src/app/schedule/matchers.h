#pragma once
#include "lib/types.h"
#include "model/enums.h"
#include "schedule/tootajamatcher.h"

// Hour-kind matchers: employee-filter matchers that decide a schedule item by its work
// type, pay type or subunit. Seven of them are shared by the whole program (the Shared...
// functions, made on first use and never changed); the others are made for one count.
//
// Every test a matcher does not answer raises vix::Exception "souldn't be called" (the
// person, contract and annex tests of all but TAllyksuseFilter, the extra-pay test of all
// but TTooHKuluAllyksusFilter and TAllyksuseFilter). The matchers hold no state of their
// own beyond their parameter.
namespace qor {

// Accepts an item whose work type gives worked hours (AnnabTooH).
class TTootunnidFilter : public ITootajaFilterMatcher {
 public:
  bool MatchesIsik(const IBOIsik& isik) override;
  bool MatchesTooleping(const IBOTooleping& leping) override;
  bool MatchesLepinguLisa(const IBOToolepinguLisa& lisa) override;
  bool MatchesGrItem(const IBOGraafikuItem& item) override;
  bool MatchesLisatasu(const IBOLisatasu& lisatasu) override;
};

// Gives hours, and the item has no pay type or one that is not an overtime pay type.
class TTootunnidYleHLeidmiseksFilter : public TTootunnidFilter {
 public:
  bool MatchesGrItem(const IBOGraafikuItem& item) override;
};

// Gives hours, and the item's pay type is an overtime pay type.
class TTootunnidYleHTasuliigigaFilter : public TTootunnidFilter {
 public:
  bool MatchesGrItem(const IBOGraafikuItem& item) override;
};

// Gives hours, and `matcher`'s schedule-item test accepts the item.
class TTootunnidFilterEx : public TTootunnidFilter {
 public:
  explicit TTootunnidFilterEx(ITootajaFilterMatcherPtr matcher) : matcher_(std::move(matcher)) {}
  bool MatchesGrItem(const IBOGraafikuItem& item) override;

 private:
  ITootajaFilterMatcherPtr matcher_;
};

// Gives hours, and the subunit rule (KuluAllyksusRule) accepts the item; extra pays by the
// subunit rule alone.
class TTooHKuluAllyksusFilter : public TTootunnidFilter {
 public:
  explicit TTooHKuluAllyksusFilter(IBOAllyksus allyksus) : allyksus_(std::move(allyksus)) {}
  bool MatchesGrItem(const IBOGraafikuItem& item) override;
  bool MatchesLisatasu(const IBOLisatasu& lisatasu) override;

 private:
  IBOAllyksus allyksus_;
};

// The work type reduces norm hours, is not of class tlPuhkus, tlHaigus, tlPeatatud or
// tlPuudumine, and is not the lawfully shortened day (identity 35).
class TNormtundeVahendavadToodFilterEx : public TTootunnidFilter {
 public:
  bool MatchesGrItem(const IBOGraafikuItem& item) override;
};

// The work type is the lawfully shortened day (identity 35).
class TSeadusegaLyhendatudPaev : public TTootunnidFilter {
 public:
  bool MatchesGrItem(const IBOGraafikuItem& item) override;
};

// The work type is of the given activity class.
class TTooliigiKlassFilter : public TTootunnidFilter {
 public:
  explicit TTooliigiKlassFilter(TTegevuseLiik klass) : klass_(klass) {}
  bool MatchesGrItem(const IBOGraafikuItem& item) override;

 private:
  TTegevuseLiik klass_;
};

// The work type's class is in the set.
class TTooliigiKlassidFilter : public TTootunnidFilter {
 public:
  explicit TTooliigiKlassidFilter(TTegevuseLiigid klassid) : klassid_(klassid) {}
  bool MatchesGrItem(const IBOGraafikuItem& item) override;

 private:
  TTegevuseLiigid klassid_;
};

// By subunit alone. Person and contract raise vix::Exception "Can't detect allyksus for
// isik" / "... for tooleping"; an annex matches when its subunit is the parameter (nullptr:
// when it has none); items and extra pays by the subunit rule.
class TAllyksuseFilter : public ITootajaFilterMatcher {
 public:
  explicit TAllyksuseFilter(IBOAllyksus allyksus) : allyksus_(std::move(allyksus)) {}
  bool MatchesIsik(const IBOIsik& isik) override;
  bool MatchesTooleping(const IBOTooleping& leping) override;
  bool MatchesLepinguLisa(const IBOToolepinguLisa& lisa) override;
  bool MatchesGrItem(const IBOGraafikuItem& item) override;
  bool MatchesLisatasu(const IBOLisatasu& lisatasu) override;

 private:
  IBOAllyksus allyksus_;
};

// The subunit rule for a parameter subunit `s` and an item (or extra pay) with its own
// subunit `own`, contract and date. With `s` set: `own` when set must be `s`, else the
// annex of the contract valid on the date must have `s` (no annex: false). With `s`
// nullptr: no own subunit, and an annex valid on the date without a subunit. The annex
// comes from the contract's GetLisaKuupaeval (grhooks.h); a contract that does not offer
// it has no annex.
bool KuluAllyksusRule(const IBOAllyksus& s, const IBOAllyksus& own, const IBOTooleping& leping, vix::TIntDate kuupaev);

// The shared matchers, made on first use.
const ITootajaFilterMatcherPtr& SharedTootunnidFilter();            // TTootunnidFilter
const ITootajaFilterMatcherPtr& SharedNormtundeVahendavadFilter();  // TNormtundeVahendavadToodFilterEx
const ITootajaFilterMatcherPtr& SharedLyhendatudPaevFilter();       // TSeadusegaLyhendatudPaev
const ITootajaFilterMatcherPtr& SharedTooluusFilter();              // TTooliigiKlassFilter(tlTooluus)
const ITootajaFilterMatcherPtr& SharedYleHLeidmiseksFilter();       // TTootunnidYleHLeidmiseksFilter
const ITootajaFilterMatcherPtr& SharedYleHTasuliigigaFilter();      // TTootunnidYleHTasuliigigaFilter
// Work type 4 or 7, or a work type of class tlPeatatud: the norm-hours method's
// GetNormiVahendajad (normivahendajad.cpp).
const ITootajaFilterMatcherPtr& SharedNormiVahendajadFilter();

}  // namespace qor
