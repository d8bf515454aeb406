#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/enums.h"
#include "schedule/tooajaitem.h"

// Entry defaults of a user.
namespace qor {

// A user's entry defaults (class 42): the inherited item fields are the defaults; the
// flags say how the default subunit, pay type and analytics codes are applied. The flags
// survive ClearData.
class TBOTooDefaultSetup : public TBaseTooajaItemBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TRefField<TBOSysUser> User{this};
  vix::opf::TField<TGrGenerParamFlag> YksusFlag{this, ggpfIgnore};
  vix::opf::TField<TGrGenerParamFlag> TasuFlag{this, ggpfIgnore};
  vix::opf::TField<TGrGenerParamFlag> AnalFlag{this, ggpfIgnore};
  IBOTooDefaultSetup Parent();
  void SetParent(const IBOTooDefaultSetup& value) { SetParentItem(value); }
  // The subunit's name when YksusFlag applies it (not ggpfIgnore) and one is set, then
  // the pay type's name likewise, joined by " | "; "" when neither applies.
  QString GetDefaultsText();
  // Entry defaults take any values: always True, nothing added.
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
  vix::opf::IBaseBO Clone() override;

 protected:
  // The inherited step resets every field; the three flags are put back.
  void ClearData() override;

 private:
  static void LoadParent(TBOTooDefaultSetup& o, const IBOTooDefaultSetup& v) { o.LoadParentItem(v); }
};

}  // namespace qor
