#pragma once
#include <QString>
#include <memory>

#include "opf/persistentbo.h"
#include "rep/dwsquery.h"
#include "rep/script/host.h"

// What the members of "QOR.Query" share: the business object behind a script object.
namespace qor::dwsqor {

// The script types the members name most.
inline const QString kInteger = QStringLiteral("Integer");
inline const QString kString = QStringLiteral("String");
inline const QString kFloat = QStringLiteral("Float");

// The object behind the call's self when it is of class T; nullptr otherwise.
template <class T>
std::shared_ptr<T> BOOf(vix::script::HostCall& c) {
  auto bound = c.host<vix::rep::TScriptBO>(c.self());
  return bound ? std::dynamic_pointer_cast<T>(bound->BO) : nullptr;
}

// The object behind an object argument when it is of class T; nullptr for nil or another
// kind (an optional argument that counts as not given).
template <class T>
std::shared_ptr<T> ArgBO(vix::script::HostCall& c, int k) {
  auto bound = c.host<vix::rep::TScriptBO>(c.arg(k));
  return bound ? std::dynamic_pointer_cast<T>(bound->BO) : nullptr;
}

inline vix::TBOID IdOrZero(const vix::opf::IBaseBO& bo) { return bo ? vix::opf::IdOf(bo) : 0; }

}  // namespace qor::dwsqor
