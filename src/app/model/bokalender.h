#pragma once
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/childlist.h"
#include "opf/namedbo.h"

// Calendars, their public-holiday rules and holiday kinds.
namespace qor {

// A kind of public holiday (class 13); identity 1 is the kind of the days off.
class TBOPyhaLiik : public vix::opf::TBaseNamedBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TField<std::int32_t> BkColor{this, 0x1FFFFFFF};
  vix::opf::IBaseBO Clone() override;
};

// A holiday on a date: one (date, rule) pair of a calendar year.
struct TPyhaPaev {
  vix::TIntDate Kuupaev;
  IBOPyha Pyha;
};
// (date, rule) pairs in date order; pairs of one date keep the order of their rules' loading.
using TPyhadeList = std::vector<TPyhaPaev>;

// A public-holiday rule of a calendar (class 14). The calendar is its owner and is held
// without a count. Changing the date rule (CalcAlgo, Kuu, Paev, AlgAasta, LopAasta,
// Lyhendus, Param) tells the calendar (ChildChanged), so that a calendar saved with its
// holiday list writes the change.
class TBOPyha : public vix::opf::TBaseNamedBO, public vix::opf::IOwnedBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TWeakRefField<TBOKalender> Kalender{this};
  vix::opf::TRefField<TBOPyhaLiik> Liik{this};
  TCalcAlgoLiik CalcAlgo() {
    EnsureLoaded();
    return calcAlgo_;
  }
  void SetCalcAlgo(TCalcAlgoLiik value) { SetOwnField(calcAlgo_, value); }
  std::int32_t Kuu() {
    EnsureLoaded();
    return kuu_;
  }
  void SetKuu(std::int32_t value) { SetOwnField(kuu_, value); }
  std::int32_t Paev() {
    EnsureLoaded();
    return paev_;
  }
  void SetPaev(std::int32_t value) { SetOwnField(paev_, value); }
  std::int32_t AlgAasta() {
    EnsureLoaded();
    return algAasta_;
  }
  void SetAlgAasta(std::int32_t value) { SetOwnField(algAasta_, value); }
  std::int32_t LopAasta() {
    EnsureLoaded();
    return lopAasta_;
  }
  void SetLopAasta(std::int32_t value) { SetOwnField(lopAasta_, value); }
  std::int32_t Lyhendus() {
    EnsureLoaded();
    return lyhendus_;
  }
  void SetLyhendus(std::int32_t value) { SetOwnField(lyhendus_, value); }
  std::int32_t Param() {
    EnsureLoaded();
    return param_;
  }
  void SetParam(std::int32_t value) { SetOwnField(param_, value); }

  // The date of the holiday in `aasta`, or vix::NoDate when the rule does not hold that
  // year (before AlgAasta, after a LopAasta that is not 0) or the year lacks the date (a
  // fixed 29 February in a common year, a day the month never has, a month outside 1..12).
  // An x-th weekday's fifth occurrence may fall into the next month; an Easter offset may
  // leave the year. Raises vix::Exception "Algorithm not supported: <member>" for
  // calUnknown and calMonthly.
  vix::TIntDate GetKuupaev(int aasta);
  // The rule as text with the month and day names of the current format settings
  // ("24. veebruar", "mai 2 pühapäev", "2 päeva enne lihavõtteid").
  QString GetKirjeldus();
  // After the named-object rules: the kind, the years and the date rule of CalcAlgo.
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;

  // The owner is Kalender; setting it stores without loading or marking.
  vix::opf::IBaseBO GetOwner() override;
  void SetOwner(const vix::opf::IBaseBO& owner) override;
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  template <class V>
  void SetOwnField(V& field, const V& value) {
    const V old = field;
    SetField(field, value);
    if (!(old == field)) TellKalender();
  }
  void TellKalender();

  TCalcAlgoLiik calcAlgo_ = calUnknown;
  std::int32_t kuu_ = 0;
  std::int32_t paev_ = 0;
  std::int32_t algAasta_ = 0;
  std::int32_t lopAasta_ = 0;
  std::int32_t lyhendus_ = 0;
  std::int32_t param_ = 0;
};

class TKalendriaasta;

// A calendar (class 15): a named set of holiday rules. Holidays of kind 1 (the days off)
// make days holidays; rules of other kinds are listed with the calendar only.
//
// Every day question answers from a year built from the database (the rules of kind 1
// holding in that year: its holidays in date order and a bitmap) and kept in one of three
// slots, replaced in the order filled, then round robin. A year reflects the rules as they
// were when it was built; Refresh drops the years, saving a holiday does not.
//
// Dates are TIntDate days. Database errors of a year's build pass on and leave the cache as
// it was. A rule whose date cannot be computed in a year (a day the year lacks, an
// algorithm without dates) is left out of that year and breaks nothing else.
//
// The calendar owns its rules as a child list (GetPyhad list, built on first use) that is
// saved with it.
class TBOKalender : public vix::opf::TBaseNamedBO, public vix::opf::IOwnerBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
  // Every rule of the calendar, of any kind, by Name ascending and then AlgAasta
  // descending; a new list, from the database (empty for an unsaved calendar).
  vix::opf::IBOList<TBOPyha> LoadPyhad();
  // The rules as the child list saved with the calendar (ordered by Name); built on first
  // use (loaded when the calendar is stored).
  std::shared_ptr<vix::opf::TChildsBOList<TBOPyha>> GetPyhadList();

  // The type of day D: ptRiigipyha, else ptLyhendatud (the next day is a holiday and a
  // holiday on it shortens the day before), else ptNadalavahetus, else ptToopaev.
  TPaevaTyyp GetPaevaTyyp(vix::TIntDate d);
  // The type of day D for norms: the weekend first, then holiday, shortened, working day.
  TPaevaTyyp GetNormPaevaTyyp(vix::TIntDate d);
  // Days A..B (inclusive) whose GetNormPaevaTyyp is in `mask` (bit n: the type of
  // ordinal n); 0 when B < A. Mask 5: working days (ptToopaev, ptLyhendatud); mask 4:
  // shortened days.
  int CountPaevad(vix::TIntDate a, vix::TIntDate b, std::uint8_t mask);
  // Sum of Lyhendus (minutes) of the holidays whose previous day lies in A..B.
  int GetLyhendusteSumma(vix::TIntDate a, vix::TIntDate b);
  // The holidays dated A..B across years, in date order.
  TPyhadeList GetPyhad(vix::TIntDate a, vix::TIntDate b);
  // The same, only holidays with a shortening (Lyhendus not 0).
  TPyhadeList GetLyhendavadPyhad(vix::TIntDate a, vix::TIntDate b);
  // True when a holiday dated D + 1 shortens the day before (any of that date's holidays).
  bool IsPyhaEelne(vix::TIntDate d);
  bool IsPyha(vix::TIntDate d);
  static bool IsNadalavahetus(vix::TIntDate d);  // Saturday or Sunday

  // The cached year (built when missing). The answer stays valid after an eviction.
  std::shared_ptr<const TKalendriaasta> GetAasta(int aasta);

  // IOwnerBO: a rule changed. While the rule list is built (and so saved with the
  // calendar) the calendar counts as changed; otherwise nothing happens.
  void ChildChanged() override {
    if (pyhad_) Modified();
  }
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override;
  // Refreshes the loaded rules of the child list, then the calendar (the years go).
  void Refresh() override;

 protected:
  void ClearData() override;
  // The rules of kind 1 (the days off) of this calendar that hold in `aasta` or in the
  // next year (AlgAasta up to the next year, LopAasta from `aasta` on or none), from the
  // database; none for an unsaved calendar.
  virtual std::vector<IBOPyha> LoadKaheAastaPyhad(int aasta);

 private:
  // The year from one load of its and the next year's rules.
  std::shared_ptr<TKalendriaasta> BuildAasta(int aasta);
  // GetNormPaevaTyyp of a day D of `year` that is not on a weekend.
  TPaevaTyyp NormTooPaevaTyyp(const TKalendriaasta& year, vix::TIntDate d);

  std::array<std::shared_ptr<TKalendriaasta>, 3> aastad_;
  int jargmineAsendatav_ = 0;
  std::shared_ptr<vix::opf::TChildsBOList<TBOPyha>> pyhad_;
};

}  // namespace qor
