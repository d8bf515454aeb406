#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "model/registers.h"

// Absences (vacations, sick leaves) and recorded vacation balances.
namespace qor {

// An absence of a person from Alates to Kuni, with its work type (column Liik) and
// external code. The properties of the absence classes are fields (opf/field.h): reading
// loads the object first, Set marks it changed when the value differs. The first change of any property keeps the
// stored person and dates (the place of the absence as loaded), whose months a save or delete resets.
class TBasePuudumineBO : public TBaseDateRngBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TRefField<TBOIsik> Isik{this};
  vix::opf::TRefField<TBOTooliik> Tooliik{this};
  vix::opf::TTextField Kood{this};
  vix::opf::IBaseBO Clone() override;

  // The work type's name, " ", Alates as dd.mm.yyyy, " kuni ", Kuni as dd.mm.yyyy.
  QString GetCaption() override;
  // The date-range findings, then Isik and Kuni required, then the work type
  // (CheckTooliik of the class).
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
  // Saves, then resets the month caches of the person's contracts over the union of the
  // range as stored before (the values as loaded, with the person as loaded) and the
  // range as saved, of both persons when the person changed. A refused save resets
  // nothing.
  void Save() override;
  // Save that deletes `replaced` (stored live schedule items, e.g. the work of the days
  // the absence takes) in the save's one transaction, before the absence and its items
  // are written: a refusal of either leaves both as they were. Only this save deletes
  // them; the items' months are reset with the absence's.
  void SaveReplacing(const vix::opf::IBOList<TBOGraafikuItem>& replaced);
  // The items the running SaveReplacing deletes; nullptr otherwise. The data manager's
  // save reads it.
  const vix::opf::IBOList<TBOGraafikuItem>& ReplacedItems() const { return replaced_; }
  // Deletes, then resets the month caches of the person's contracts over the range.
  void Delete() override;
  // Colours the schedule items that stand for the absence: the live items of Alates..Kuni
  // of the person's contracts whose work type is Tooliik get BkColor `color` and are
  // saved in one operation. Nothing happens without a person or a work type.
  void SetBkColor(std::int32_t color);

 protected:
  void ClearData() override;
  void BeforeChange() override { KeepStored(); }
  // The work-type rules of a vacation or a sick leave.
  virtual void CheckTooliik(vix::opf::TBOValidityInfoList& errors) = 0;

 private:
  struct TStored {
    IBOIsik Isik;
    vix::TIntDate Alates;
    vix::TIntDate Kuni;
  };
  // Keeps the loaded person and dates before the first change of a stored object.
  void KeepStored();
  static void ResetMonths(const IBOIsik& isik, vix::TIntDate alates, vix::TIntDate kuni);

  std::optional<TStored> stored_;
  vix::opf::IBOList<TBOGraafikuItem> replaced_;
};

// A vacation (class 40).
class TBOPuhkus : public TBasePuudumineBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

 protected:
  void CheckTooliik(vix::opf::TBOValidityInfoList& errors) override;
};

// A sick leave (class 41); Eelmine is the sheet it continues (column Jarg).
class TBOHaigusleht : public TBasePuudumineBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TRefField<TBOHaigusleht> Eelmine{this};
  vix::opf::IBaseBO Clone() override;

 protected:
  void CheckTooliik(vix::opf::TBOValidityInfoList& errors) override;
};

// A recorded vacation balance (class 48): Saldo days available to the person on Kuupaev.
// The person keeps its balances, so the person is held without a count. The class is not
// cached: every request gives a new object.
class TBOPuhkuseSaldo : public vix::opf::TBasePersistentBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TWeakRefField<TBOIsik> Isik{this};
  vix::opf::TDayField Kuupaev{this};
  vix::opf::TField<vix::Currency> Saldo{this};
  vix::opf::IBaseBO Clone() override;

  // The person's Taisnimi, the balance (" %f"), " päeva ", Kuupaev as dd.mm.yyyy.
  QString GetCaption() override;
  // Equal when Kuupaev and Saldo are equal; the person is not compared.
  bool IsEqual(const vix::opf::IBaseBO& other) override;
  // Kind 0 without Isik or Kuupaev.
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
  // After the save or delete the person (as it was before) drops its kept balance records
  // (TBOIsik::ResetSaldod), whatever its state: its unsaved changes stay.
  void Save() override;
  void Delete() override;
};

}  // namespace qor
