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
  // The state without its top bit. Writing takes 0..2 only; other values are ignored.
  std::int32_t opf_Olek() { return static_cast<std::int32_t>(Olek()) & 0x7F; }
  void Setopf_Olek(std::int32_t value) {
    if (value >= gsoKinnitatud && value <= gsoStandalone) olek_ = static_cast<TGraafikuSnapshotOlek>(value);
  }
  vix::opf::IBaseBO Clone() override;

  // This plan's month schedule of `annex`: nullptr unless the annex belongs to the plan's
  // contract and covers its month. The database answers a confirmed plan without items
  // of its own with the items it shows (the next plan's or the live ones).
  std::shared_ptr<TLepingulisaGrPlaanItems> GetSnapshotKuuGraafik(const IBOToolepinguLisa& annex);

 private:
  // Not reset by ClearData: the next load writes it again through opf_Olek.
  TGraafikuSnapshotOlek olek_ = gsoKinnitatud;
};

}  // namespace qor
