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

  IBOTooleping Tooleping() {
    EnsureLoaded();
    return tooleping_;
  }
  void SetTooleping(const IBOTooleping& value);
  IBOSnapshotName Nimi() {
    EnsureLoaded();
    return nimi_;
  }
  void SetNimi(const IBOSnapshotName& value);
  std::int32_t Aasta() {
    EnsureLoaded();
    return aasta_;
  }
  void SetAasta(std::int32_t value) { SetField(aasta_, value); }
  std::int32_t Kuu() {
    EnsureLoaded();
    return kuu_;
  }
  void SetKuu(std::int32_t value) { SetField(kuu_, value); }
  vix::TDateTime Loodud() {
    EnsureLoaded();
    return loodud_;
  }
  void SetLoodud(vix::TDateTime value) { SetField(loodud_, value); }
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

 protected:
  void ClearData() override;

 private:
  std::shared_ptr<TBOTooleping> tooleping_;
  std::shared_ptr<TBOSnapshotName> nimi_;
  std::int32_t aasta_ = 0;
  std::int32_t kuu_ = 0;
  vix::TDateTime loodud_ = -693594;
  TGraafikuSnapshotOlek olek_ = gsoKinnitatud;
};

}  // namespace qor
