/*
 * Reads and writes one user's options in a settings store and turns stored identity lists into
 * business objects. Simple values go straight to the store on each call, with the default applied
 * on reading. Lists are packed as identities and loaded again through a filter, with AppendInOrder
 * restoring the stored order where it matters. Only the two sum lists are cached; writing one or
 * calling Clear drops the cache, and the next read builds it anew.
 */
#include "model/useroptions.h"

#include <QtEndian>
#include <algorithm>
#include <unordered_map>

#include "lib/setup.h"
#include "model/bocalcvar.h"
#include "model/ids.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "opf/persistentbo.h"

namespace qor {

using vix::TBOID;
using vix::lib::ISetupStore;
using vix::opf::BOClassGUID;
using vix::opf::IAnyBOList;

namespace {

const QString kSection = QStringLiteral("UserOptions");

QString key(const char* name) { return QString::fromLatin1(name); }

}  // namespace

// Objects that are not persistent are left out, so the result can be shorter than the list and its
// positions need not match.
std::vector<TBOID> IdentitiesOf(const IAnyBOList& list) {
  std::vector<TBOID> ids;
  if (!list) return ids;
  ids.reserve(static_cast<std::size_t>(list->GetCount()));
  for (const auto& bo : list->Items())
    if (auto p = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(bo)) ids.push_back(p->GetID());
  return ids;
}

// The identities 7 and 300 give 12 bytes: 02 00 00 00, 07 00 00 00, 2C 01 00 00. An empty list
// still gives the four bytes of a zero count.
QByteArray PackIdentityList(const std::vector<TBOID>& ids) {
  QByteArray bytes(static_cast<qsizetype>(4 * (ids.size() + 1)), Qt::Uninitialized);
  qToLittleEndian<std::int32_t>(static_cast<std::int32_t>(ids.size()), bytes.data());
  for (std::size_t i = 0; i < ids.size(); ++i) qToLittleEndian<std::int32_t>(ids[i], bytes.data() + 4 * (i + 1));
  return bytes;
}

std::vector<TBOID> UnpackIdentityList(const QByteArray& bytes) {
  std::vector<TBOID> ids;
  if (bytes.size() < 4) return ids;
  const std::int32_t count = qFromLittleEndian<std::int32_t>(bytes.constData());
  // The whole identities present after the count: 14 bytes hold 14 / 4 - 1 = 2, so a count of 5
  // yields two. A negative count yields none.
  const qsizetype there = bytes.size() / 4 - 1;
  const qsizetype n = std::clamp<qsizetype>(count, 0, there);
  ids.reserve(static_cast<std::size_t>(n));
  for (qsizetype i = 0; i < n; ++i) ids.push_back(qFromLittleEndian<std::int32_t>(bytes.constData() + 4 * (i + 1)));
  return ids;
}

// The data manager is held by reference and must outlive this object.
TUserOptions::TUserOptions(TStoreSource store, vix::opf::IOPF& dm, TBOID userID, QString computer)
    : store_(std::move(store)), dm_(dm), userID_(userID), computer_(std::move(computer)) {
  if (computer_.isEmpty()) computer_ = QStringLiteral("nemo");
}

// The store is asked for on every access and not kept, so a replaced store is picked up by the
// next read or write.
std::shared_ptr<ISetupStore> TUserOptions::Section() const { return store_()->GetSubStore(kSection); }

std::shared_ptr<ISetupStore> TUserOptions::ComputerSection() const {
  return store_()->GetSubStore(QStringLiteral("PC.") + computer_);
}

std::int32_t TUserOptions::Int(const char* name, std::int32_t def) const {
  return Section()->GetInteger(key(name), def);
}
QString TUserOptions::Str(const char* name, const QString& def) const { return Section()->GetString(key(name), def); }
bool TUserOptions::Bool(const char* name, bool def) const { return Section()->GetBoolean(key(name), def); }
void TUserOptions::SetInt(const char* name, std::int32_t value) { Section()->SetInteger(key(name), value); }
void TUserOptions::SetStr(const char* name, const QString& value) { Section()->SetString(key(name), value); }
void TUserOptions::SetBool(const char* name, bool value) { Section()->SetBoolean(key(name), value); }

// Only kColorDefault removes the key; kColorNone is stored like any other colour.
void TUserOptions::SetColorOrRemove(const char* name, std::int32_t value) {
  if (value == kColorDefault)
    Section()->DeleteValue(key(name), vix::lib::svkInteger);
  else
    SetInt(name, value);
}

// Fits only options whose getter defaults to false, as a removed key must read as false.
void TUserOptions::SetTrueOrRemove(const char* name, bool value) {
  if (value)
    SetBool(name, true);
  else
    Section()->DeleteValue(key(name), vix::lib::svkBoolean);
}

// The minimum also applies to values already stored: 4 reads as 6, an absent key as 8.
std::int32_t TUserOptions::GrFS() const { return std::max(6, Int("GrFS", 8)); }
void TUserOptions::SetGrFS(std::int32_t value) { SetInt("GrFS", std::max(6, value)); }

void TUserOptions::SetAutoHideNHM(bool value) {
  if (value)
    Section()->DeleteValue(QStringLiteral("AutoHideNHM"), vix::lib::svkBoolean);
  else
    SetBool("AutoHideNHM", false);
}

QString TUserOptions::HTMView() const { return ComputerSection()->GetString(QStringLiteral("HTMView"), {}); }
void TUserOptions::SetHTMView(const QString& value) {
  ComputerSection()->SetString(QStringLiteral("HTMView"), value.trimmed());
}
QString TUserOptions::PDFView() const { return ComputerSection()->GetString(QStringLiteral("PDFView"), {}); }
void TUserOptions::SetPDFView(const QString& value) {
  ComputerSection()->SetString(QStringLiteral("PDFView"), value.trimmed());
}

// Tells an absent or empty value (nullopt) from a stored list with a count of 0 (an empty vector).
// Callers rely on the difference.
std::optional<std::vector<TBOID>> TUserOptions::IdentityArray(const char* name) const {
  QByteArray bytes;
  if (!Section()->GetBinary(key(name), bytes) || bytes.isEmpty()) return std::nullopt;
  return UnpackIdentityList(bytes);
}

void TUserOptions::SetListOrRemove(const char* name, const IAnyBOList& list) {
  if (!list || list->GetCount() == 0)
    Section()->DeleteValue(key(name), vix::lib::svkBinary);
  else
    Section()->SetBinary(key(name), PackIdentityList(IdentitiesOf(list)));
}

namespace {
vix::opf::TVariant ArrayOf(const std::vector<TBOID>& ids) {
  return vix::opf::TVariant::OfArray(vix::opf::varInteger, std::vector<vix::opf::TVariant>(ids.begin(), ids.end()));
}
}  // namespace

vix::opf::TVariant IdentityArray(const IAnyBOList& list) { return ArrayOf(IdentitiesOf(list)); }

// Without `orderBy` the order of the result is not set here; a caller that needs the order of
// `ids` passes the result on to AppendInOrder.
IAnyBOList LoadByIDs(vix::opf::IOPF& dm, int classID, const std::vector<TBOID>& ids, const QString& orderBy) {
  const vix::opf::TGUID cls = BOClassGUID(classID);
  auto filter = dm.CreateFilterFor(cls);
  filter->GetRoot()->AddTermAND(cls, QStringLiteral("ID"), vix::opf::ftoIN, ArrayOf(ids));
  if (!orderBy.isEmpty()) filter->AddOrderBy(cls, orderBy, false);
  return filter->Execute();
}

void AppendInOrder(const IAnyBOList& found, const std::vector<TBOID>& ids, const IAnyBOList& target) {
  std::unordered_map<TBOID, vix::opf::IBaseBO> byID;
  // The first object of an identity wins. An identity that occurs twice in `ids` hands the same
  // object to AddBO twice.
  for (const auto& bo : found->Items())
    if (auto p = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(bo)) byID.emplace(p->GetID(), bo);
  for (TBOID id : ids)
    if (auto it = byID.find(id); it != byID.end()) target->AddBO(it->second);
}

IAnyBOList TUserOptions::LoadSumItems(const char* name) {
  IAnyBOList result = TBOCalcVar::StaticClass().NewList();
  const auto ids = IdentityArray(name);
  if (ids && !ids->empty()) AppendInOrder(LoadByIDs(dm_, cid::IBOCalcVariable, *ids), *ids, result);
  return result;
}

// Drops the cache instead of keeping the caller's list, so later edits of that list do not reach
// the options. An empty list is stored as a zero count.
void TUserOptions::WriteSumItems(const char* name, const IAnyBOList& list, IAnyBOList& cache) {
  if (!list) return;
  Section()->SetBinary(key(name), PackIdentityList(IdentitiesOf(list)));
  cache.reset();
}

IAnyBOList TUserOptions::SumCols() {
  if (!sumCols_) {
    sumCols_ = LoadSumItems("SumCols");
    // Also reached when stored identities no longer match a variable. The fallback goes only into
    // the cached list and is not written to the store.
    if (sumCols_->GetCount() == 0) {
      vix::opf::IBaseBO first;
      if (dm_.GetBO(BOClassGUID(cid::IBOCalcVariable), 1, first) && first) sumCols_->AddBO(first);
    }
  }
  return sumCols_;
}
void TUserOptions::SetSumCols(const IAnyBOList& list) { WriteSumItems("SumCols", list, sumCols_); }

IAnyBOList TUserOptions::SumList() {
  if (!sumList_) sumList_ = LoadSumItems("SumList");
  return sumList_;
}
void TUserOptions::SetSumList(const IAnyBOList& list) { WriteSumItems("SumList", list, sumList_); }

IAnyBOList TUserOptions::ActiveMarkings() {
  QByteArray bytes;
  // Four bytes of count and four of one identity make 8, so a shorter value cannot name a marking.
  if (!Section()->GetBinary(QStringLiteral("AMup"), bytes) || bytes.size() <= 7) return nullptr;
  const vix::opf::TGUID cls = BOClassGUID(cid::IBOMargistus);
  auto filter = dm_.CreateFilterFor(cls);
  filter->GetRoot()->AddTermAND(cls, QStringLiteral("OwnerID"), vix::opf::ftoEq, vix::opf::TVariant(userID_));
  filter->AddOrderBy(cls, QStringLiteral("Name"), false);
  const IAnyBOList own = filter->Execute();
  if (own->GetCount() == 0) return nullptr;
  IAnyBOList result = own->NewEmpty();
  // The outer loop over the stored identities sets the order. Identities that are not among the
  // user's own markings drop out, so the result can be an empty list and not nullptr.
  for (TBOID id : UnpackIdentityList(bytes))
    for (const auto& bo : own->Items())
      if (auto p = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(bo); p && p->GetID() == id) {
        result->AddBO(bo);
        break;
      }
  return result;
}

IAnyBOList TUserOptions::MenuTypicalDays() {
  const auto ids = IdentityArray("cmlTyypP");
  // A stored list with a count of 0 is treated like an absent one, so no filter runs with an empty
  // set.
  if (!ids || ids->empty()) return nullptr;
  return LoadByIDs(dm_, cid::IBOTyyppaev, *ids, QStringLiteral("Name"));
}

IAnyBOList TUserOptions::MenuTemplateSchedules() {
  const auto ids = IdentityArray("cmlTyypGr");
  if (!ids) return nullptr;
  return LoadByIDs(dm_, cid::IBOTyypgraafik, *ids);
}

IAnyBOList TUserOptions::AllowedAnalyticsClasses() {
  const auto ids = IdentityArray("grAK");
  if (!ids) return nullptr;
  // The stored identity 0 goes into the filter like any other, so "no class" comes back as an
  // empty list, distinct from the nullptr that means every class.
  return LoadByIDs(dm_, cid::IBOAnalyytikaKlass, *ids);
}

void TUserOptions::SetAllowedAnalyticsClasses(const IAnyBOList& list) {
  if (!list)
    Section()->DeleteValue(QStringLiteral("grAK"), vix::lib::svkBinary);
  else if (list->GetCount() == 0)
    Section()->SetBinary(QStringLiteral("grAK"), PackIdentityList({0}));
  else
    Section()->SetBinary(QStringLiteral("grAK"), PackIdentityList(IdentitiesOf(list)));
}

// The other options need no reset, as they are read from the store on each call.
void TUserOptions::Clear() {
  sumCols_.reset();
  sumList_.reset();
}

}  // namespace qor
