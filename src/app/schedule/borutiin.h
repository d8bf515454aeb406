#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/enums.h"
#include "model/registers.h"

// Entry routines and their activities.
namespace qor {

// An entry routine (class 46) started by HotKey (the key code with its modifier bits; 0 =
// none), owned by the user OwnerID; it owns its activities.
class TBOSisestusRutiin : public TBaseRegisterBO, public vix::opf::IOwnerBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TField<std::int32_t> HotKey{this, 0};
  vix::opf::TField<std::int32_t> OwnerID{this, 0};

  // A child changed: the object counts as changed. The child list itself comes with
  // the behaviour of the class; until then GetChildList answers nullptr.
  void ChildChanged() override { Modified(); }
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override { return nullptr; }
  vix::opf::IBaseBO Clone() override;
};

// An activity of an entry routine (class 47) at position zOrder. Flags packs the start
// rule (bits 0-3 AlguseLiik), whether to ask the subunit (bit 4) and the pay type (bit 5),
// and the end rule (bits 8-11 LopuLiik); only Flags is stored. The routine owns its
// activities.
class TBOSisestusRutiiniToo : public vix::opf::TBasePersistentBO, public vix::opf::IOwnedBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TWeakRefField<TBOSisestusRutiin> Rutiin{this};
  vix::opf::TRefField<TBOTooliik> Tooliik{this};
  vix::opf::TRefField<TBOTasuliik> Tasuliik{this};
  vix::opf::TRefField<TBOAllyksus> Allyksus{this};
  vix::opf::TField<std::int32_t> AlgMinut{this, -1};
  vix::opf::TField<std::int32_t> Kestus{this, 0};
  vix::opf::TField<std::int32_t> zOrder{this, 0};
  vix::opf::TField<std::int32_t> KysiAnalyytika{this, 0};
  vix::opf::TField<std::int64_t> Flags{this, 0};
  // The rules packed in Flags; their setters change Flags (and mark only a change).
  TRutiiniTooAlgus AlguseLiik() { return static_cast<TRutiiniTooAlgus>(Flags() & 0xF); }
  void SetAlguseLiik(TRutiiniTooAlgus value) { SetFlagBits(0xF, value); }
  TRutiiniTooLopp LopuLiik() { return static_cast<TRutiiniTooLopp>(Flags() >> 8 & 0xF); }
  void SetLopuLiik(TRutiiniTooLopp value) { SetFlagBits(0xF00, static_cast<std::int64_t>(value) << 8); }
  bool KysiAllyksus() { return (Flags() & 16) != 0; }
  void SetKysiAllyksus(bool value) { SetFlagBits(16, value ? 16 : 0); }
  bool KysiTasuliik() { return (Flags() & 32) != 0; }
  void SetKysiTasuliik(bool value) { SetFlagBits(32, value ? 32 : 0); }

  // The owner is Rutiin; setting it stores without loading or marking.
  vix::opf::IBaseBO GetOwner() override;
  void SetOwner(const vix::opf::IBaseBO& owner) override;
  vix::opf::IBaseBO Clone() override;

 protected:
  void SetFlagBits(std::int64_t mask, std::int64_t bits) { Flags.Set((Flags() & ~mask) | (bits & mask)); }
};

}  // namespace qor
