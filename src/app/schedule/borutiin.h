#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/enums.h"
#include "model/registers.h"
#include "opf/childlist.h"

// Entry routines and their activities.
namespace qor {

class TBOSisestusRutiiniToo;

// The text of a hot key stored as a 16-bit shortcut word (a Windows virtual-key code in
// the low byte, 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt): "Shift+", "Ctrl+", "Alt+" in that
// order before the key's name, e.g. 0x4074 "Ctrl+F5". Letters, digits, F1..F24, the
// numeric pad ("Num 5", "Num *", "Num +", "Num -", "Num Del", "Num /") and the named keys
// (BkSp, Tab, Enter, Esc, Space, PgUp, PgDn, End, Home, Left, Up, Right, Down, Ins, Del)
// have names; 0 and keys without a name give "".
QString ShortCutText(std::uint16_t shortCut);

// An entry routine (class 46) started by HotKey (a shortcut word as ShortCutText reads
// it; 0 = none), owned by the user OwnerID; it owns its activities, which keep zOrder 1,
// 2, 3, ... in list order.
class TBOSisestusRutiin : public TBaseRegisterBO, public vix::opf::IOwnerBO {
 public:
  using TTegevused = vix::opf::TChildsBOList<TBOSisestusRutiiniToo>;

  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TField<std::int32_t> HotKey{this, 0};
  vix::opf::TField<std::int32_t> OwnerID{this, 0};
  // HotKey as text (ShortCutText).
  QString ShortcutStr() { return ShortCutText(static_cast<std::uint16_t>(HotKey())); }

  // The activities by zOrder, made on first use: a stored routine's are read at once
  // (database errors pass on and nothing is kept), a new routine's list starts empty.
  std::shared_ptr<TTegevused> GetActivities();
  // A new activity (boNew) of this routine; not added to the list (the caller adds it).
  std::shared_ptr<TBOSisestusRutiiniToo> NewActivity();

  // The base step, then the activities get zOrder 1, 2, 3, ... in list order.
  void Modified() override;
  // An activity changed: as Modified (while the routine renumbers, nothing more).
  void ChildChanged() override { Modified(); }
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override { return GetActivities(); }
  // After the named-object rules: ekRequired "Vähemalt üks tegevus peab olema määratud"
  // (Tegevused) without activities (a stored routine's stored ones are read for the answer).
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
  vix::opf::IBaseBO Clone() override;

 protected:
  // The inherited step (HotKey 0), then the activity list is dropped.
  void ClearData() override;

 private:
  std::shared_ptr<TTegevused> tegevused_;
  bool renumbering_ = false;
};

// An activity of an entry routine (class 47) at position zOrder. Flags packs the start
// rule (bits 0-3 AlguseLiik), whether to ask the subunit (bit 4) and the pay type (bit 5),
// and the end rule (bits 8-11 LopuLiik); only Flags is stored. The routine owns its
// activities; AlgMinut is -1 when not set.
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
  // The template in lists: the work type's name (a shift type with its hours), how start
  // and end are found, what is asked; "Küsi tegevus" when nothing is set.
  QString GetCaption() override;
  vix::opf::IBaseBO Clone() override;

 protected:
  // A stored template tells its routine of every change (a new one does not).
  void BeforeChange() override;
  void SetFlagBits(std::int64_t mask, std::int64_t bits) { Flags.Set((Flags() & ~mask) | (bits & mask)); }
};

}  // namespace qor
