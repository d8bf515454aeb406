#include "schedule/listconvert.h"

#include "lib/exception.h"

namespace qor {

void ConvertBOListWithEngine(const vix::opf::IAnyBOList&, const vix::opf::TGUID&, const ITootajaFilterMatcherPtr&,
                             vix::opf::IAnyBOList&, vix::opf::IProgressIndicator*) {
  throw vix::Exception(QStringLiteral("ConvertBOListWithEngine: waits on the list conversions"));
}

}  // namespace qor
