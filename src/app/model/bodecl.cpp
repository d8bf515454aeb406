#include "model/bodecl.h"

#include <map>
#include <memory>

namespace qor::bo {

const TEnumInfo& MakeEnumInfo(const EnumNames& names) {
  // One table per enumeration; EnumNames live in static storage, so their address is a key.
  static std::map<const EnumNames*, std::unique_ptr<TEnumInfo>> made;
  auto& info = made[&names];
  if (!info) {
    info = std::make_unique<TEnumInfo>(TEnumInfo{names.typeName().toString(), {}});
    for (QStringView n : names.names()) info->Names << n.toString();
  }
  return *info;
}

IBaseBO CopyOwnProperties(const IBaseBO& copy, TBaseBO& source, const TBOClass& cls) {
  if (!copy) return copy;
  const auto all = cls.Properties();
  const std::size_t inherited = cls.Parent() ? cls.Parent()->Properties().size() : 0;
  for (std::size_t i = inherited; i < all.size(); ++i) {
    const TPropInfo* p = all[i];
    if (p->Set) p->Set(*copy, p->Get(source));
  }
  return copy;
}

}  // namespace qor::bo
