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

  std::int32_t HotKey() {
    EnsureLoaded();
    return hotKey_;
  }
  void SetHotKey(std::int32_t value) { SetField(hotKey_, value); }
  std::int32_t OwnerID() {
    EnsureLoaded();
    return ownerID_;
  }
  void SetOwnerID(std::int32_t value) { SetField(ownerID_, value); }

  // A child changed: the object counts as changed. The child list itself comes with
  // the behaviour of the class; until then GetChildList answers nullptr.
  void ChildChanged() override { Modified(); }
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override { return nullptr; }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  std::int32_t hotKey_ = 0;
  std::int32_t ownerID_ = 0;
};

// An activity of an entry routine (class 47) at position zOrder. Flags packs the start
// rule (bits 0-3 AlguseLiik), whether to ask the subunit (bit 4) and the pay type (bit 5),
// and the end rule (bits 8-11 LopuLiik); only Flags is stored. The routine owns its
// activities.
class TBOSisestusRutiiniToo : public vix::opf::TBasePersistentBO, public vix::opf::IOwnedBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  IBOSisestusRutiin Rutiin() {
    EnsureLoaded();
    return rutiin_.lock();
  }
  void SetRutiin(const IBOSisestusRutiin& value);
  IBOTooliik Tooliik() {
    EnsureLoaded();
    return tooliik_;
  }
  void SetTooliik(const IBOTooliik& value);
  IBOTasuliik Tasuliik() {
    EnsureLoaded();
    return tasuliik_;
  }
  void SetTasuliik(const IBOTasuliik& value);
  IBOAllyksus Allyksus() {
    EnsureLoaded();
    return allyksus_;
  }
  void SetAllyksus(const IBOAllyksus& value);
  std::int32_t AlgMinut() {
    EnsureLoaded();
    return algMinut_;
  }
  void SetAlgMinut(std::int32_t value) { SetField(algMinut_, value); }
  std::int32_t Kestus() {
    EnsureLoaded();
    return kestus_;
  }
  void SetKestus(std::int32_t value) { SetField(kestus_, value); }
  std::int32_t zOrder() {
    EnsureLoaded();
    return zOrder_;
  }
  void SetzOrder(std::int32_t value) { SetField(zOrder_, value); }
  std::int32_t KysiAnalyytika() {
    EnsureLoaded();
    return kysiAnalyytika_;
  }
  void SetKysiAnalyytika(std::int32_t value) { SetField(kysiAnalyytika_, value); }
  std::int64_t Flags() {
    EnsureLoaded();
    return flags_;
  }
  void SetFlags(std::int64_t value) { SetField(flags_, value); }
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
  void ClearData() override;
  void SetFlagBits(std::int64_t mask, std::int64_t bits) { SetFlags((Flags() & ~mask) | (bits & mask)); }

 private:
  std::weak_ptr<TBOSisestusRutiin> rutiin_;
  std::shared_ptr<TBOTooliik> tooliik_;
  std::shared_ptr<TBOTasuliik> tasuliik_;
  std::shared_ptr<TBOAllyksus> allyksus_;
  std::int32_t algMinut_ = -1;
  std::int32_t kestus_ = 0;
  std::int32_t zOrder_ = 0;
  std::int32_t kysiAnalyytika_ = 0;
  std::int64_t flags_ = 0;
};

}  // namespace qor
