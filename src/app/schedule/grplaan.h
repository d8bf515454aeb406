#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/persistentbo.h"

// Saved month plans.
namespace qor {

class TLepingulisaGrPlaanItems;

// A saved month plan of a contract (class 51) under a plan name (Nimi, column Name), made
// at Loodud. Olek is its state; opf_Olek is the state as stored (the load writes it
// without marking the object changed).
class TBOGraafikuSnapshot : public vix::opf::TBasePersistentBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TRefField<TBOTooleping> Tooleping{this};
  vix::opf::TRefField<TBOSnapshotName> Nimi{this};
  vix::opf::TField<std::int32_t> Aasta{this, 0};
  vix::opf::TField<std::int32_t> Kuu{this, 0};
  vix::opf::TField<vix::TDateTime> Loodud{this, -693594};
  TGraafikuSnapshotOlek Olek() {
    EnsureLoaded();
    return olek_;
  }
  // The state without its top bit. Writing takes 0..2 only; another value raises
  // vix::Exception "Value out of range: <value>" and leaves the state as it was.
  std::int32_t opf_Olek() { return static_cast<std::int32_t>(Olek()) & 0x7F; }
  void Setopf_Olek(std::int32_t value);
  vix::opf::IBaseBO Clone() override;

  // "<short month name> <Aasta> <plan name>", e.g. "märts 2025 Suvi".
  QString GetCaption() override;
  // Requires the contract and the plan name (ekRequired), Kuu 1..12 and Aasta
  // 2000..2100 (ekInvalid).
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;

  // The empty snapshot (no data manager, no identity) that stands for "no newer plan".
  static const std::shared_ptr<TBOGraafikuSnapshot>& NoSnapshot();
  // The contract's plan of the same month in state gsoKinnitatud or gsoMuudetud made
  // next after this one (the smallest Loodud later than this one's; of equal Loodud the
  // higher identity, as the database orders plans); NoSnapshot() when there is none.
  // Asked once and kept until ClearData (a refresh).
  std::shared_ptr<TBOGraafikuSnapshot> GetNextSnapshot();

  // This plan's month schedule of `annex`: nullptr unless the annex belongs to the plan's
  // contract and covers its month. A changed or stand-alone plan loads its own stored
  // items; a confirmed one keeps none and shows the month of the next newer plan
  // (GetNextSnapshot, resolved the same way) or, without one, the annex's live month
  // (its items as the live month schedule holds them, the roots of the days before that
  // run into the month included). Database errors pass on.
  std::shared_ptr<TLepingulisaGrPlaanItems> GetSnapshotKuuGraafik(const IBOToolepinguLisa& annex);

 protected:
  void ClearData() override;

 private:
  // Not reset by ClearData: the next load writes it again through opf_Olek.
  TGraafikuSnapshotOlek olek_ = gsoKinnitatud;
  std::shared_ptr<TBOGraafikuSnapshot> next_;  // GetNextSnapshot's answer once asked
};

}  // namespace qor
