/*
 * Implements program users, user roles and the system settings on top of the persistent object
 * framework. The StaticClass tables publish the properties that the framework handles by name,
 * while subunits, reports and numbered settings live in plain members that the methods load,
 * compare and mark changed themselves. Data held beside the fields follows the object's life:
 * ClearData drops it, except for what must survive a reload, and Save first puts the user's
 * settings store back into its stream. Validation adds its findings to a shared list, base class
 * first.
 */
#include "model/sysbo.h"

#include <QBuffer>
#include <QSysInfo>
#include <algorithm>

#include "lib/setup.h"
#include "model/bodecl.h"
#include "model/boreport.h"
#include "model/ids.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "opf/errors.h"
#include "opf/validity.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

void TSysBOAlwaysSaved::Save() {
  EnsureLoaded();
  // Only a loaded, unchanged object is promoted to changed; a state such as new passes on as it
  // is. The load has to come first, since an object known only by its identity is not yet in
  // boData.
  if (GetState() == boData) SetState(boChanged);
  TBasePersistentBO::Save();
}

const TBOClass& TSysBOSysUser::StaticClass() {
  // Built once, on the first call, and shared from then on. Asking for the base class's table
  // inside the initializer makes sure that one exists before this one refers to it.
  static const TBOClass cls =
      TBOClassBuilder<TSysBOSysUser>(QStringLiteral("TSysBOSysUser"), &vix::opf::TBasePersistentBO::StaticClass(), {})
          .Property(TPropType::String, QStringLiteral("UserName"), &TSysBOSysUser::UserName)
          .Property(TPropType::String, QStringLiteral("Password"), &TSysBOSysUser::Password)
          .Reference(QStringLiteral("Role"), BOClassGUID(30), &TSysBOSysUser::Role)
          .Property(TPropType::Integer, QStringLiteral("ConnectionCount"), &TSysBOSysUser::ConnectionCount)
          .Property(TPropType::Boolean, QStringLiteral("QuotedIdentifiers"), &TSysBOSysUser::QuotedIdentifiers)
          .Property(TPropType::Stream, QStringLiteral("opf_Seaded"), &TSysBOSysUser::opf_Seaded)
          .Build();
  return cls;
}

QString TSysBOSysUser::GetCaption() {
  const QString name = UserName();
  return name.isEmpty() ? TSysBOAlwaysSaved::GetCaption() : name;
}

IBaseBO TSysBOSysUser::Clone() {
  // Passes this class's own table, not GetBOClass(), so that a derived class's properties are left
  // to the derived Clone.
  return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
}

const TBOClass& TSysBOSysRole::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TSysBOSysRole>(QStringLiteral("TSysBOSysRole"), &vix::opf::TBaseNamedBO::StaticClass(), {})
          .Property(TPropType::String, QStringLiteral("SysName"), &TSysBOSysRole::SysName)
          .ReadOnly()
          .Build();
  return cls;
}

IBaseBO TSysBOSysRole::Clone() { return bo::CopyOwnProperties(vix::opf::TBaseNamedBO::Clone(), *this, StaticClass()); }

const TBOClass& TSysBOSysSetup::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TSysBOSysSetup>(QStringLiteral("TSysBOSysSetup"), &vix::opf::TBasePersistentBO::StaticClass(), {})
          .Build();
  return cls;
}

const TBOClass& TBOSysUser::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOSysUser>(QStringLiteral("TBOSysUser"), &TSysBOSysUser::StaticClass(), BOClassGUID(24))
          .Creatable()
          .Lists()
          .Property(TPropType::Stream, QStringLiteral("opf_Filter"), &TBOSysUser::opf_Filter)
          .Property(TPropType::Integer, QStringLiteral("StaticFilterID"), &TBOSysUser::StaticFilterID)
          .TypeName(QStringLiteral("TBOID"))
          .Build();
  return cls;
}

// Calls the persistent base's Clone directly, passing over TSysBOSysUser::Clone, which would also
// hand over the name, password and settings stream. What the new user does inherit is then set
// field by field.
IBaseBO TBOSysUser::Clone() {
  EnsureLoaded();
  IBaseBO copy = vix::opf::TBasePersistentBO::Clone();
  auto user = std::dynamic_pointer_cast<TBOSysUser>(copy);
  user->Role.Set(Role());
  if (GetAllyksused()->GetCount() > 0) user->GetAllyksused()->AddList(GetAllyksused());
  user->StaticFilterID.Set(StaticFilterID());
  user->opf_Filter.Set(opf_Filter());
  return copy;
}

bool TBOSysUser::IsValid(IBOValidityInfoList& errors) {
  // The result of the base check is not needed: its findings land in the same list, and the count
  // at the end covers them, along with anything the list held on entry.
  TSysBOSysUser::IsValid(errors);
  auto role = Role();
  if (!role) {
    // Reached only with a role set, so role->GetID() has an object to ask. User 1 may hold role 1;
    // user 5 with role 1 gets the finding.
    errors->Add(vix::opf::ekRequired, QStringLiteral("Roll peab olema määratud"), QStringLiteral("Role"), SharedThis());
  } else if (GetID() != 1 && role->GetID() == 1) {
    errors->Add(vix::opf::ekInvalid, QStringLiteral("Ei saa omistada kasutajale rolli ") + role->Name(),
                QStringLiteral("Role"), SharedThis());
  }
  if (UserName().trimmed().isEmpty())
    errors->Add(vix::opf::ekRequired, QStringLiteral("Kasutajanimi peab olema määratud"), QStringLiteral("UserName"),
                SharedThis());
  const QString password = Password.Raw();
  // Identity 0 means not yet stored. For a stored user an empty password means no change, so it
  // raises no finding.
  if (GetID() == 0 && password.isEmpty())
    errors->Add(vix::opf::ekRequired, QStringLiteral("Uue kasutaja parool peab olema määratud"),
                QStringLiteral("Password"), SharedThis());
  if (!password.isEmpty() && password != password.trimmed())
    errors->Add(vix::opf::ekInvalid, QStringLiteral("Parool ei tohi alata ega lõppeda tühikuga"),
                QStringLiteral("Password"), SharedThis());
  return errors->GetCount() == 0;
}

IAnyBOList TBOSysUser::GetAllyksused() {
  // Does not load the user, unlike TBOSysUserRole::GetReports. Later calls return the same list,
  // so edits to it are edits to the user, until ClearData drops it; a pointer kept beyond that is
  // a detached list.
  if (!allyksused_) allyksused_ = TBOAllyksus::StaticClass().NewList();
  return allyksused_;
}

IFilterNodePtr TBOSysUser::GetVisibilityFilter() {
  EnsureLoaded();
  QByteArray bytes = opf_Filter.Raw();
  // nullptr tells the caller that the user has no filter. The failures below throw instead,
  // because returning nullptr for them would look like unrestricted visibility.
  if (bytes.isEmpty()) return nullptr;
  auto dm = GetDataManager();
  if (!dm) throw EOPFError(QStringLiteral("Kasutaja nähtavusfiltrit ei saa lugeda: andmehaldur puudub"));
  auto filter = std::dynamic_pointer_cast<IFilterInternal>(dm->CreateFilterFor(BOClassGUID(cid::IBOToolepinguLisa)));
  if (!filter) throw EOPFError(QStringLiteral("Kasutaja nähtavusfiltrit ei saa lugeda: lepingulisade filter puudub"));
  // The buffer reads straight from the local `bytes`, which therefore has to stay alive and
  // unmodified until LoadFromStream is done.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  filter->LoadFromStream(buffer, *dm);
  return filter->GetRoot();
}

void TBOSysUser::ClearData() {
  TSysBOSysUser::ClearData();
  allyksused_.reset();
  // Cleared rather than destroyed, because Options() hands out a reference to this object that
  // callers may still hold. settings_ is left alone here, so unsaved settings outlast the reload.
  if (options_) options_->Clear();
}

std::shared_ptr<vix::lib::ISetupStore> TBOSysUser::SettingsStore() {
  if (!settings_) {
    EnsureLoaded();
    auto store = std::make_shared<vix::lib::TSetupStore>();
    const QByteArray bytes = opf_Seaded();
    if (!bytes.isEmpty()) store->LoadFromBytes(bytes);
    // Assigned only after the bytes were read: if LoadFromBytes throws, settings_ stays null and
    // the next call starts afresh, instead of a half-read store being written back by Save.
    settings_ = std::move(store);
  }
  return settings_;
}

std::shared_ptr<vix::lib::ISetupStore> TBOSysUser::SettingsSection(const QString& name) {
  return SettingsStore()->GetSubStore(name);
}

TUserOptions& TBOSysUser::Options() {
  if (!options_) {
    auto dm = GetDataManager();
    if (!dm) throw vix::Exception(QStringLiteral("TBOSysUser.Options: the user has no data manager"));
    // The options get a function that fetches the store, not the store itself. Capturing `this` is
    // sound because the user owns the options and they end with it.
    options_ =
        std::make_unique<TUserOptions>([this] { return SettingsStore(); }, *dm, GetID(), QSysInfo::machineHostName());
  }
  return *options_;
}

void TBOSysUser::Save() {
  // Has to precede the base Save, which writes the field. When the store was never opened the
  // stream keeps its bytes, so saving such a user does not wipe the settings.
  if (settings_) opf_Seaded.Set(settings_->SaveToBytes());
  TSysBOSysUser::Save();
}

const TBOClass& TBOSysUserRole::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOSysUserRole>(QStringLiteral("TBOSysUserRole"), &TSysBOSysRole::StaticClass(), BOClassGUID(30))
          .Creatable()
          .Lists()
          .Property(TPropType::Integer, QStringLiteral("opf_URFlags"), &TBOSysUserRole::opf_URFlags)
          .Property(TPropType::Stream, QStringLiteral("opf_Valjad"), &TBOSysUserRole::opf_Valjad)
          .Property(TPropType::Integer, QStringLiteral("GrEditDays"), &TBOSysUserRole::GrEditDays)
          .TypeName(QStringLiteral("Word"))
          .Build();
  return cls;
}

// reports_ is a plain member and not in the class table, so the copy does not receive the report
// list here.
IBaseBO TBOSysUserRole::Clone() { return bo::CopyOwnProperties(TSysBOSysRole::Clone(), *this, StaticClass()); }

bool TBOSysUserRole::IsValid(IBOValidityInfoList& errors) {
  TSysBOSysRole::IsValid(errors);
  if (GetID() == 1)
    errors->Add(vix::opf::ekInvalid, QStringLiteral("Rolli ") + Name() + QStringLiteral(" ei tohi muuta"),
                QStringLiteral("ID"), SharedThis());
  if (Name().isEmpty())
    errors->Add(vix::opf::ekRequired, QStringLiteral("Rolli nimi peab olema määratud"), QStringLiteral("Name"),
                SharedThis());
  // The finding is attached to the missing right to see extra pay, not to the right to enter it.
  if (LisatasudeSisestamine() && !LisatasudeNagemine())
    errors->Add(vix::opf::ekRequired, QStringLiteral("Lisatasude sisestamiseks peab omama õigust neid ka näha"),
                QStringLiteral("LisatasudeNagemine"), SharedThis());
  return errors->GetCount() == 0;
}

IAnyBOList TBOSysUserRole::GetReports() {
  // Loading comes before the null check, so that a list filled by the load is returned and not
  // replaced by an empty one.
  if (GetState() == vix::opf::boID) EnsureLoaded();
  if (!reports_) reports_ = TBONOXReport::StaticClass().NewList();
  return reports_;
}

void TBOSysUserRole::SetRightFlag(TRoleFlag flag, bool on) {
  const std::int32_t flags = opf_URFlags();
  // Rewrites one bit and keeps the others: with flags 5 and a flag of ordinal 3, on gives 13 and
  // off gives 5, which Set sees as no change.
  opf_URFlags.Set(on ? flags | (1 << flag) : flags & ~(1 << flag));
}

void TBOSysUserRole::SetGraafikuSisestamine(bool on) {
  SetRightFlag(rfGraafikuSisestamine, on);
  // 0 means no limit, so a later switch back on starts without one; switching on never touches the
  // number.
  if (!on) GrEditDays.Set(0);
}

void TBOSysUserRole::SetReports(const IAnyBOList& reports) {
  if (GetState() == vix::opf::boID) EnsureLoaded();
  const int count = reports ? reports->GetCount() : 0;
  // Equal counts plus every given report found among the held ones means the same set: held 3, 7
  // and given 7, 3 returns without a change. A null `reports` counts as empty.
  if (reports_ && reports_->GetCount() == count) {
    bool same = true;
    for (int i = 0; i < count && same; ++i) same = reports_->IndexOf(reports->GetItem(i)) >= 0;
    if (same) return;
  }
  // The role gets its own list, so later additions to the caller's list do not reach it. It is
  // filled before the change is announced, and CheckChangeable runs before reports_ is replaced,
  // so a refusal leaves the old list in place.
  IAnyBOList list = TBONOXReport::StaticClass().NewList();
  for (int i = 0; i < count; ++i) list->AddBO(reports->GetItem(i));
  CheckChangeable();
  BeforeChange();
  reports_ = std::move(list);
  MarkChanged();
}

TToolepinguAndmevaljad TBOSysUserRole::TootajaValjad() {
  const QString text = QString::fromUtf8(opf_Valjad()).trimmed();
  TToolepinguAndmevaljad fields;
  // Sets one bit per field: for 21 fields (1 << 21) - 1, that is 0x1FFFFF.
  if (text.isEmpty()) return TToolepinguAndmevaljad((1U << enumNames<TToolepinguAndmevali>().count()) - 1);
  // Names that match no member are skipped, so a text made up only of unknown names gives an empty
  // set, not every field.
  for (const QString& name : text.split(u',', Qt::SkipEmptyParts))
    if (auto field = enumFromName<TToolepinguAndmevali>(name.trimmed())) fields.insert(*field);
  return fields;
}

void TBOSysUserRole::SetTootajaValjad(TToolepinguAndmevaljad fields) {
  QStringList names;
  // Walking in member order gives equal sets equal text, so storing the same choice again is no
  // change for Set. An empty set becomes an empty text, which TootajaValjad reads as every field.
  for (int i = 0; i < enumNames<TToolepinguAndmevali>().count(); ++i)
    if (fields.contains(static_cast<TToolepinguAndmevali>(i)))
      names << enumNames<TToolepinguAndmevali>().name(i).toString();
  opf_Valjad.Set(names.join(u',').toUtf8());
}

void TBOSysUserRole::ClearData() {
  TSysBOSysRole::ClearData();
  reports_.reset();
}

const TBOClass& TBOSysSetup::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOSysSetup>(QStringLiteral("TBOSysSetup"), &TSysBOSysSetup::StaticClass(), BOClassGUID(37))
          .Declares(IID_IQORSystemSetup)
          .Creatable()
          .Lists()
          .Build();
  return cls;
}

void TBOSysSetup::SetIntValue(int number, std::int32_t value) {
  if (GetState() == boID) EnsureLoaded();
  // Looked up after the load, which fills the map. A number not held yet differs from any value,
  // so setting it to 0 still adds it and marks the object changed.
  const auto it = ints_.find(number);
  if (it != ints_.end() && it->second == value) return;
  CheckChangeable();
  ints_[number] = value;
  MarkChanged();
}

void TBOSysSetup::SetBinValue(int number, QIODevice& stream) {
  stream.seek(0);
  // The explicit optional picks the other overload and always holds a value: an empty stream is
  // kept as empty bytes, not as NULL.
  SetBinValue(number, std::optional<QByteArray>(stream.readAll()));
}

void TBOSysSetup::SetBinValue(int number, const std::optional<QByteArray>& data) {
  if (GetState() == boID) EnsureLoaded();
  const auto it = bins_.find(number);
  // Compares two optionals, so NULL equals NULL but not empty bytes. Setting an unheld number to
  // none still adds an entry, which is then given for saving as NULL.
  if (it != bins_.end() && it->second == data) return;
  CheckChangeable();
  bins_[number] = data;
  MarkChanged();
}

void TBOSysSetup::SetLogGr(bool active) {
  if (GetState() == boID) EnsureLoaded();
  // Before loading, logGr_ is just its initial false, so comparing earlier could miss a real
  // change.
  if (logGr_ == active) return;
  CheckChangeable();
  logGr_ = active;
  MarkChanged();
}

std::optional<std::int32_t> TBOSysSetup::GetIntValue(int number) {
  EnsureLoaded();
  const auto it = ints_.find(number);
  return it == ints_.end() ? std::nullopt : std::optional<std::int32_t>(it->second);
}

std::optional<QByteArray> TBOSysSetup::GetBinValue(int number) {
  EnsureLoaded();
  const auto it = bins_.find(number);
  // A setting that is not held and one held as NULL both come back as none.
  return it == bins_.end() ? std::nullopt : it->second;
}

bool TBOSysSetup::GetLogGr() {
  EnsureLoaded();
  return logGr_;
}

std::vector<std::pair<int, std::int32_t>> TBOSysSetup::GetIntValueEnumerator() {
  // The program's settings with what they hold or their defaults, then whatever else was
  // loaded.
  std::vector<std::pair<int, std::int32_t>> out{{kIdleTimeout, static_cast<std::int32_t>(GetIdleTimeout())},
                                                {kAutoLockMonths, GetAutoLockMonths()},
                                                {kKeepLogsMonths, GetKeepLogsMonths()},
                                                {kReportsVersion, GetReportsVersion()},
                                                {kRemotePort, IntOr(kRemotePort, 0)}};
  const auto listed = [&out](int number) {
    return std::any_of(out.begin(), out.end(), [number](const auto& p) { return p.first == number; });
  };
  // Map keys are unique, so checking against `out` while it grows only filters the five above.
  // Setting 17 is not among them: it is given only when held, for example 17 with 1024 as a sixth
  // pair.
  for (const auto& [number, value] : ints_)
    if (number != kStructureVersion && number != kLockDate && !listed(number)) out.emplace_back(number, value);
  return out;
}

std::vector<TBOSysSetup::TBinValue> TBOSysSetup::GetBinValueEnumerator() {
  // The export sum lists (a store without values when none is held) and the remote host,
  // then whatever else was loaded.
  EnsureLoaded();
  const auto host = bins_.find(kRemoteHost);
  std::optional<QByteArray> hostText = host == bins_.end() ? std::nullopt : host->second;
  // An empty host name is saved as NULL, the same as no host.
  if (hostText && hostText->isEmpty()) hostText.reset();
  std::vector<TBinValue> out{{kSumLists, SumListsStream()}, {kRemoteHost, hostText}};
  // Settings 9 and 16 were given above in their prepared form; repeating the held bytes would give
  // each number twice.
  for (const auto& [number, data] : bins_)
    if (number != kStructureVersion && number != kLockDate && number != kSumLists && number != kRemoteHost)
      out.push_back({number, data});
  return out;
}

void TBOSysSetup::ClearData() {
  TSysBOSysSetup::ClearData();
  // The report definitions version and the log switch outlive a reload of the rows.
  const auto reports = ints_.find(kReportsVersion);
  // The value is copied out because clear() invalidates the iterator. If the version was not held
  // it stays absent, and no 0 is put in its place.
  const std::optional<std::int32_t> keep =
      reports == ints_.end() ? std::nullopt : std::optional<std::int32_t>(reports->second);
  ints_.clear();
  if (keep) ints_[kReportsVersion] = *keep;
  bins_.clear();
  // These values are kept beside the two maps, so clearing the maps alone would leave port text
  // and lists from the previous rows.
  portText_.reset();
  sumListsRead_ = false;
  sumLists_ = {};
}

}  // namespace qor
