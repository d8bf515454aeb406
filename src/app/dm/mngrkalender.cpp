#include "dm/managers.h"

namespace qor {

using namespace vix::opf;

void TBOMRegistridFBUIB::PublishKalendrid() {
  // An owner is written with the changes of its child list in one transaction: every row
  // or none.
  const TOPFBOMethod saveOwner = [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { SaveOwnerInTrn(bo, info); };
  Methods().Publish(QStringLiteral("SaveTBOKalender"), saveOwner);
  Methods().Publish(QStringLiteral("SaveTBOTootundideMeetod"), saveOwner);
}

}  // namespace qor
