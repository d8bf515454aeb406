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

  IBOSystemUser User() {
    EnsureLoaded();
    return user_;
  }
  void SetUser(const IBOSystemUser& value);
  TGrGenerParamFlag YksusFlag() {
    EnsureLoaded();
    return yksusFlag_;
  }
  void SetYksusFlag(TGrGenerParamFlag value) { SetField(yksusFlag_, value); }
  TGrGenerParamFlag TasuFlag() {
    EnsureLoaded();
    return tasuFlag_;
  }
  void SetTasuFlag(TGrGenerParamFlag value) { SetField(tasuFlag_, value); }
  TGrGenerParamFlag AnalFlag() {
    EnsureLoaded();
    return analFlag_;
  }
  void SetAnalFlag(TGrGenerParamFlag value) { SetField(analFlag_, value); }
  IBOTooDefaultSetup Parent();
  void SetParent(const IBOTooDefaultSetup& value) { SetParentItem(value); }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  std::shared_ptr<TBOSysUser> user_;
  TGrGenerParamFlag yksusFlag_ = ggpfIgnore;
  TGrGenerParamFlag tasuFlag_ = ggpfIgnore;
  TGrGenerParamFlag analFlag_ = ggpfIgnore;
  static void LoadParent(TBOTooDefaultSetup& o, const IBOTooDefaultSetup& v) { o.LoadParentItem(v); }
};

}  // namespace qor
