#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "model/bofwd.h"
#include "opf/persistentbo.h"

// Extra pay.
namespace qor {

// The base of the extra-pay objects and the contract regime; adds nothing.
class TBaseQORBO : public vix::opf::TBasePersistentBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
};

class TTooHItemAnalyytika;

// An extra-pay item: its kind (Tasuliik), the subunit that bears the cost, the money
// (Summa) and a number of minutes (Tunnid, column TooH). It owns its analytics codes: a
// change of them marks the object changed. Summa and Tunnid, like every field's Set, load
// an identified object before comparing, so a write to it is kept and saved.
class TBaseLisatasuBO : public TBaseQORBO, public vix::opf::IOwnerBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TRefField<TBOLisatasuLiik> Tasuliik{this};
  vix::opf::TRefField<TBOAllyksus> Allyksus{this};
  vix::opf::TField<vix::Currency> Summa{this};
  vix::opf::TField<std::int32_t> Tunnid{this, 0};
  // The analytics codes, created empty on first read (after loading).
  std::shared_ptr<TTooHItemAnalyytika> Analyytika();
  // Copies the kind, subunit, amount and minutes into the fields (no change mark), then
  // replaces the codes with Other's (the codes list marks the object changed when it
  // changes).
  void AssignFrom(const IBaseLisatasuBO& other);

  // The kind's Name and the amount with two decimals (" %f").
  QString GetCaption() override;
  // "Lisatasu liik peab olema määratud" (kind 0, Tasuliik) when the kind is missing.
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;

  // The codes changed: the object counts as changed. No child list.
  void ChildChanged() override { Modified(); }
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override { return nullptr; }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  std::shared_ptr<TTooHItemAnalyytika> analyytika_;
};

// An extra pay of a contract on Kuupaev (class 29), with free remarks. Save and Delete
// tell the contract (IGraafikuLeping, grhooks.h) that the extra pays of the day changed,
// and of the day and contract the extra pay had when it was loaded, when it was moved
// since; a failed save or delete tells nothing.
class TBOLisatasu : public TBaseLisatasuBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TRefField<TBOTooleping> Tooleping{this};
  vix::opf::TDayField Kuupaev{this};
  vix::opf::TTextField Markused{this};
  vix::opf::IBaseBO Clone() override;

  // "dd.mm.yyyy " of Kuupaev, the kind's Name, the amount (" %f").
  QString GetCaption() override;
  // The kind, then the contract, the date, the annex valid on the date (none, or a
  // suspended one) and the subunit's period, in this order; the annex and subunit checks
  // only with a date, the annex check only with a contract that offers IGraafikuLeping.
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
  void Save() override;
  void Delete() override;

 protected:
  void ClearData() override;
  // Before any field of a stored object changes: the first change remembers the contract
  // and date the object was loaded with.
  void BeforeChange() override;

 private:
  void resetStored(const IBOTooleping& leping, vix::TIntDate kuupaev);
  // Runs `store` (the base Save or Delete) and resets the extra pays of the day the object
  // held as loaded and holds now.
  void storeAndReset(const std::function<void()>& store);

  // The contract and date as loaded, kept from the first change of a field until the
  // object is saved or refreshed.
  bool stored_ = false;
  IBOTooleping storedLeping_;
  vix::TIntDate storedKuupaev_ = vix::NoDate;
};

}  // namespace qor
