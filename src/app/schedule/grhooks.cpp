#include "schedule/grhooks.h"

#include "model/boisik.h"
#include "schedule/botooleping.h"

namespace qor {

IGraafikuLeping* GraafikuLeping(const IBOTooleping& leping) { return dynamic_cast<IGraafikuLeping*>(leping.get()); }

IGraafikuIsik* GraafikuIsik(const IBOIsik& isik) { return dynamic_cast<IGraafikuIsik*>(isik.get()); }

}  // namespace qor
