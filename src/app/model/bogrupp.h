#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/registers.h"

// Groupings of contract annexes and their subgroups.
namespace qor {

using vix::TBOID;

// A grouping of contract annexes (class 43) with its subgroups. OwnerID reads 0 and
// ignores writes: the stored owner is always the connected user.
class TBOGrupp : public TBaseRegisterBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  TBOID OwnerID() const { return 0; }
  void SetOwnerID(TBOID) {}
  vix::opf::IBaseBO Clone() override;
};

// A subgroup of a grouping (class 44). The grouping keeps its subgroups, so it is held
// without a count (a field, opf/field.h: reading loads the object first, Set marks it
// changed when the grouping differs).
class TBOAlamgrupp : public TBaseRegisterBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TWeakRefField<TBOGrupp> Grupp{this};
  vix::opf::IBaseBO Clone() override;
};

}  // namespace qor
