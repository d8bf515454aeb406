#pragma once
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "dm/dataimporter.h"
#include "opf/bo.h"
#include "opf/bolist.h"

// Arguments and results of the system commands (TSysCommandKind).
namespace qor {

// One argument or result: none, an integer, a Boolean, a business object, a list of
// business objects or an importer. Which kind each position holds is given per command
// (TBOMSystemFBUIB::ExecuteSysCommand).
using TSysCommandArg = std::variant<std::monostate, std::int32_t, bool, vix::opf::IBaseBO, vix::opf::IAnyBOList,
                                    std::shared_ptr<IDataImporter>>;
using TSysCommandArgs = std::vector<TSysCommandArg>;

}  // namespace qor
