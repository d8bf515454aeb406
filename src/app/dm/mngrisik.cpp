// The register manager's saves of persons and contracts with their child lists.
#include "dm/managers.h"

namespace qor {

using namespace vix::opf;

void TBOMRegistridFBUIB::PublishIsikMethods() {
  Methods().Publish(QStringLiteral("SaveTBOIsik"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { SaveOwnerInTrn(bo, info); });
  Methods().Publish(QStringLiteral("SaveTBOTooleping"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { SaveOwnerInTrn(bo, info); });
}

}  // namespace qor
