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
  static const TBOClass cls =
      TBOClassBuilder<TBOToolepinguReziim>(QStringLiteral("TBOToolepinguReziim"), &TBaseQORBO::StaticClass(),
                                           BOClassGUID(39))
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Tooleping"), BOClassGUID(2), &TBOToolepinguReziim::Tooleping,
                     bo::LoadTo(&TBOToolepinguReziim::tooleping_), &TBOToolepinguReziim::SetTooleping)
          .Property(TPropType::IntDate, QStringLiteral("Kuupaev"), &TBOToolepinguReziim::Kuupaev,
                    bo::LoadDate(&TBOToolepinguReziim::kuupaev_), &TBOToolepinguReziim::SetKuupaev)
          .Property(TPropType::Integer, QStringLiteral("DayIndex"), &TBOToolepinguReziim::DayIndex,
                    bo::LoadTo(&TBOToolepinguReziim::dayIndex_), &TBOToolepinguReziim::SetDayIndex)
          .TypeName(QStringLiteral("Word"))
          .Reference(QStringLiteral("Reziim"), BOClassGUID(26), &TBOToolepinguReziim::Reziim,
                     bo::LoadTo(&TBOToolepinguReziim::reziim_), &TBOToolepinguReziim::SetReziim)
          .Enum(QStringLiteral("YksusFlag"), bo::EnumInfo<TGrGenerParamFlag>(), &TBOToolepinguReziim::YksusFlag,
                bo::LoadTo(&TBOToolepinguReziim::yksusFlag_), &TBOToolepinguReziim::SetYksusFlag)
          .Reference(QStringLiteral("Allyksus"), BOClassGUID(5), &TBOToolepinguReziim::Allyksus,
                     bo::LoadTo(&TBOToolepinguReziim::allyksus_), &TBOToolepinguReziim::SetAllyksus)
          .Build();
  return cls;
}

void TBOToolepinguReziim::SetTooleping(const IBOTooleping& value) { SetBOField(tooleping_, value); }

void TBOToolepinguReziim::SetReziim(const IBOTyypgraafik& value) { SetBOField(reziim_, value); }

void TBOToolepinguReziim::SetAllyksus(const IBOAllyksus& value) { SetBOField(allyksus_, value); }

IBaseBO TBOToolepinguReziim::Clone() { return bo::CopyOwnProperties(TBaseQORBO::Clone(), *this, StaticClass()); }

void TBOToolepinguReziim::ClearData() {
  TBaseQORBO::ClearData();
  tooleping_ = {};
  kuupaev_ = vix::NoDate;
  dayIndex_ = 0;
  reziim_ = {};
  yksusFlag_ = ggpfIgnore;
  allyksus_ = {};
}

}  // namespace qor
