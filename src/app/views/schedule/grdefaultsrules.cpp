/*
 * Moves three mode choices between combo indices and the flags of a defaults record, on top of
 * what the base class does for the time item. Fill loads the indices, and Write turns each one
 * into a flag through GrDefaultsModeOfIndex. A record of another class gets the base handling
 * alone.
 */
#include "views/schedule/grdefaultsrules.h"

#include "model/sysbo.h"
#include "schedule/botoodefault.h"

namespace qor {

QStringList GrDefaultsModeCaptions(bool analytics) {
  QStringList captions{QStringLiteral("ära kasuta seda seadet"), QStringLiteral("kui ei ole määratud siis pane"),
                       QStringLiteral("asenda alati")};
  if (analytics) captions << QStringLiteral("lisa olemasolevatele juurde");
  return captions;
}

TGrGenerParamFlag GrDefaultsModeOfIndex(int index, bool analytics) {
  // The last valid index depends on the list: 3 is ggpfAdd for analytics, but falls back to
  // ggpfIgnore for the other two modes.
  const int last = analytics ? ggpfAdd : ggpfReplace;
  return index >= ggpfDefault && index <= last ? static_cast<TGrGenerParamFlag>(index) : ggpfIgnore;
}

TGrDefaultsRules::TGrDefaultsRules(vix::opf::IBaseBO bo, std::function<vix::opf::IBaseBO()> currentUser)
    : TTooHItemRules(std::move(bo)), currentUser_(std::move(currentUser)) {}

void TGrDefaultsRules::Clear() {
  TTooHItemRules::Clear();
  YksusMode = TasuMode = AnalMode = -1;
}

void TGrDefaultsRules::Fill() {
  TTooHItemRules::Fill();
  if (const auto defaults = std::dynamic_pointer_cast<TBOTooDefaultSetup>(BO())) {
    YksusMode = defaults->YksusFlag();
    TasuMode = defaults->TasuFlag();
    AnalMode = defaults->AnalFlag();
  }
}

void TGrDefaultsRules::Write() {
  TTooHItemRules::Write();
  const auto defaults = std::dynamic_pointer_cast<TBOTooDefaultSetup>(BO());
  if (!defaults) return;
  defaults->YksusFlag.Set(GrDefaultsModeOfIndex(YksusMode, false));
  defaults->TasuFlag.Set(GrDefaultsModeOfIndex(TasuMode, false));
  defaults->AnalFlag.Set(GrDefaultsModeOfIndex(AnalMode, true));
  // Without a function User stays as it was; an answer that is null or no TBOSysUser sets it to
  // null.
  if (currentUser_) defaults->User.Set(std::dynamic_pointer_cast<TBOSysUser>(currentUser_()));
}

}  // namespace qor
