/*
 * Describes the class's stored properties to the object framework and adds copying and resetting
 * on top of TBaseQORBO. StaticClass ties each property name to its accessor, and for some also to
 * a loader and setter; Clone hands that same descriptor to the copy helper.
 */
#include "schedule/botlreziim.h"

#include "model/bodecl.h"
#include "model/registers.h"
#include "schedule/bolisatasu.h"
#include "schedule/botooleping.h"
#include "schedule/botyypgr.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBOToolepinguReziim::StaticClass() {
  // Built on the first call and kept until the program ends, so references to it stay valid.
  static const TBOClass cls =
      TBOClassBuilder<TBOToolepinguReziim>(QStringLiteral("TBOToolepinguReziim"), &TBaseQORBO::StaticClass(),
                                           BOClassGUID(39))
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Tooleping"), BOClassGUID(2), &TBOToolepinguReziim::Tooleping)
          .Property(TPropType::IntDate, QStringLiteral("Kuupaev"), &TBOToolepinguReziim::Kuupaev,
                    bo::LoadDate(&TBOToolepinguReziim::kuupaev_), &TBOToolepinguReziim::SetKuupaev)
          .Property(TPropType::Integer, QStringLiteral("DayIndex"), &TBOToolepinguReziim::DayIndex,
                    bo::LoadTo(&TBOToolepinguReziim::dayIndex_), &TBOToolepinguReziim::SetDayIndex)
          .TypeName(QStringLiteral("Word"))
          .Reference(QStringLiteral("Reziim"), BOClassGUID(26), &TBOToolepinguReziim::Reziim)
          .Enum(QStringLiteral("YksusFlag"), bo::EnumInfo<TGrGenerParamFlag>(), &TBOToolepinguReziim::YksusFlag)
          .Reference(QStringLiteral("Allyksus"), BOClassGUID(5), &TBOToolepinguReziim::Allyksus)
          .Build();
  return cls;
}

IBaseBO TBOToolepinguReziim::Clone() { return bo::CopyOwnProperties(TBaseQORBO::Clone(), *this, StaticClass()); }

void TBOToolepinguReziim::ClearData() {
  TBaseQORBO::ClearData();
  // Both are plain members, not framework field objects, so a new plain member needs its own line
  // here or a reset object keeps its old value.
  kuupaev_ = vix::NoDate;
  dayIndex_ = 0;
}

}  // namespace qor
