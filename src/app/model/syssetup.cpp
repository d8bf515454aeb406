// The program's settings of TBOSysSetup: the numbered rows of SYS_Params read and written
// with their clamps and stored forms.
#include <QBuffer>
#include <algorithm>

#include "lib/exception.h"
#include "lib/intdate.h"
#include "lib/setup.h"
#include "model/bocalcvar.h"
#include "model/ids.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "opf/dm.h"

namespace qor {

using vix::opf::IAnyBOList;

namespace {

// The index into this table is the list number that SumList and SetSumList take, while the stored
// row knows a list only by its key. Changing the order would hand stored lists to other numbers.
const char* const kSumListKeys[4] = {"TLGr", "LLGr", "TLLT", "LLLT"};

// Reads values up to 60 as minutes and turns them into milliseconds; larger ones count as
// milliseconds and are held between 5 and 60 minutes. So 15 gives 900000, 61 gives 300000, and 0
// stays 0.
std::uint32_t IdleTimeoutRule(std::uint32_t value) {
  if (value <= 60) return value * 60000;
  return std::clamp<std::uint32_t>(value, 300000, 3600000);
}

}  // namespace

// The default stands in only for an absent row; a stored 0 is answered as 0.
std::int32_t TBOSysSetup::IntOr(int number, std::int32_t def) {
  EnsureLoaded();
  const auto it = ints_.find(number);
  return it == ints_.end() ? def : it->second;
}

// Changes only the held value. An object known just by its identity loads its rows first, so that
// the load cannot come later and replace the new value.
void TBOSysSetup::HoldInt(int number, std::int32_t value) {
  if (GetState() == vix::opf::boID) EnsureLoaded();
  ints_[number] = value;
}

std::int32_t TBOSysSetup::GetLockDate() { return IntOr(kLockDate, vix::NoDate); }

void TBOSysSetup::SetLockDate(std::int32_t day) {
  if (day == GetLockDate()) return;
  auto* commands = dynamic_cast<IOPFSystemInternal*>(GetDataManager().get());
  if (!commands) throw vix::Exception(QStringLiteral("TBOSysSetup.SetLockDate: the data manager has no lock command"));
  // The command runs before the value is held, so when it throws, GetLockDate still answers the
  // old day.
  commands->SetLukusKuu(day);
  HoldInt(kLockDate, day);
}

std::uint8_t TBOSysSetup::GetDBVersion() { return static_cast<std::uint8_t>(IntOr(kStructureVersion, 0)); }

std::uint16_t TBOSysSetup::GetAutoLockMonths() {
  // The cast to 16 bits comes before the limit, so a stored -1 turns into 65535 and reads as 12.
  // An absent row reads as 1.
  return std::min<std::uint16_t>(static_cast<std::uint16_t>(IntOr(kAutoLockMonths, 1)), 12);
}
void TBOSysSetup::SetAutoLockMonths(std::uint16_t months) {
  HoldInt(kAutoLockMonths, std::min<std::uint16_t>(months, 12));
}

std::uint32_t TBOSysSetup::GetIdleTimeout() {
  // A stored value reads through the setter's rule, except the whole minutes the setter
  // itself writes for 1..60 minutes: 1 minute stays 60000 ms instead of becoming 5 minutes.
  const auto stored = static_cast<std::uint32_t>(IntOr(kIdleTimeout, 1200000));
  // A stored 120000 passes here unchanged, while 90000 is no whole minute and rises to 300000 by
  // the rule below. Values up to 60 also go to the rule, so a stored 45 reads as 2700000.
  if (stored > 60 && stored % 60000 == 0 && stored <= 3600000) return stored;
  return IdleTimeoutRule(stored);
}
void TBOSysSetup::SetIdleTimeout(std::uint32_t value) {
  HoldInt(kIdleTimeout, static_cast<std::int32_t>(IdleTimeoutRule(value)));
}

std::uint16_t TBOSysSetup::GetKeepLogsMonths() {
  return std::min<std::uint16_t>(static_cast<std::uint16_t>(IntOr(kKeepLogsMonths, 0)), 36);
}
void TBOSysSetup::SetKeepLogsMonths(std::uint16_t months) {
  HoldInt(kKeepLogsMonths, std::min<std::uint16_t>(months, 36));
}

int TBOSysSetup::GetReportMemoryMB() {
  const std::int32_t mb = IntOr(kReportMemoryMB, 0);
  // The setter holds the number as given, so the limits apply here: absent, 0 or negative gives
  // 512, and 1 to 15 give 16.
  return mb <= 0 ? 512 : std::max(mb, 16);
}
void TBOSysSetup::SetReportMemoryMB(int mb) { HoldInt(kReportMemoryMB, mb); }

std::uint8_t TBOSysSetup::GetReportsVersion() { return static_cast<std::uint8_t>(IntOr(kReportsVersion, 0)); }
void TBOSysSetup::SetReportsVersion(std::uint8_t version) {
  // An absent version reads as 0, so setting 0 on a fresh setup creates no row.
  if (version != GetReportsVersion()) HoldInt(kReportsVersion, version);
}

QString TBOSysSetup::GetRemoteHost() {
  const auto data = GetBinValue(kRemoteHost);
  return data ? QString::fromUtf8(*data) : QString();
}
void TBOSysSetup::SetRemoteHost(const QString& host) {
  if (GetState() == vix::opf::boID) EnsureLoaded();
  // An empty host keeps its entry in the map, but without a value, and reads back as an empty
  // text.
  bins_[kRemoteHost] = host.isEmpty() ? std::nullopt : std::optional<QByteArray>(host.toUtf8());
}

QString TBOSysSetup::GetRemotePort() {
  EnsureLoaded();
  // Text given to SetRemotePort wins over the numeric row, so it reads back exactly as entered.
  if (portText_) return *portText_;
  const std::int32_t port = IntOr(kRemotePort, 0);
  return port == 0 ? QString() : QString::number(port);
}
void TBOSysSetup::SetRemotePort(const QString& port) {
  bool ok = false;
  const int number = port.trimmed().toInt(&ok);
  // The row takes only a number: " 8080 " is held as 8080 and "abc" as 0, which reads as an empty
  // text once no entered text is held.
  HoldInt(kRemotePort, ok ? number : 0);
  portText_ = port;
}

// Unpacks the row into the four lists once. Without a stored value no list is created here, so
// SumList can answer nullptr.
void TBOSysSetup::ReadSumLists() {
  if (sumListsRead_) return;
  EnsureLoaded();
  sumListsRead_ = true;
  const auto it = bins_.find(kSumLists);
  if (it == bins_.end() || !it->second || it->second->isEmpty()) return;
  QByteArray bytes = *it->second;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  vix::lib::TSetupStore store;
  store.LoadFromStream(buffer);
  // Every variable named by any list, by one filter, then each list in its stored order.
  std::vector<std::vector<vix::TBOID>> ids(4);
  std::vector<vix::TBOID> all;
  for (int i = 0; i < 4; ++i) {
    QByteArray value;
    if (store.GetBinary(QString::fromLatin1(kSumListKeys[i]), value)) ids[i] = UnpackIdentityList(value);
    all.insert(all.end(), ids[i].begin(), ids[i].end());
  }
  // One query serves all four lists, and none runs when no identity is stored. A variable named by
  // two lists is the same object in both.
  const IAnyBOList found =
      all.empty() ? TBOCalcVar::StaticClass().NewList() : LoadByIDs(*GetDataManager(), cid::IBOCalcVariable, all);
  for (int i = 0; i < 4; ++i) {
    sumLists_[i] = TBOCalcVar::StaticClass().NewList();
    AppendInOrder(found, ids[i], sumLists_[i]);
  }
}

IAnyBOList TBOSysSetup::SumList(int index) {
  ReadSumLists();
  return sumLists_[index];
}

void TBOSysSetup::SetSumList(int index, const IAnyBOList& list) {
  // The row is rebuilt from all four lists below, so the other three must be read before one is
  // changed.
  ReadSumLists();
  if (!list || list->GetCount() == 0) {
    sumLists_[index].reset();
  } else {
    if (!sumLists_[index]) sumLists_[index] = TBOCalcVar::StaticClass().NewList();
    IAnyBOList held = sumLists_[index];
    // The held list is refilled in place. When the caller passes that same list, clearing it would
    // also empty the source, hence the copy.
    const IAnyBOList source = list == held ? list->Copy() : list;
    held->Clear();
    for (const auto& bo : source->Items()) held->AddBO(bo);
  }
  bins_[kSumLists] = SumListsStream();
}

QByteArray TBOSysSetup::SumListsStream() {
  // Lists never read are written back as loaded; otherwise one identity list per
  // non-empty list.
  if (!sumListsRead_) {
    const auto it = bins_.find(kSumLists);
    if (it != bins_.end() && it->second && !it->second->isEmpty()) return *it->second;
  }
  vix::lib::TSetupStore store;
  for (int i = 0; i < 4; ++i) {
    // An empty list gets no key; when another list keeps the row filled, ReadSumLists turns the
    // missing key back into an empty list.
    if (!sumLists_[i] || sumLists_[i]->GetCount() == 0) continue;
    store.SetBinary(QString::fromLatin1(kSumListKeys[i]), PackIdentityList(IdentitiesOf(sumLists_[i])));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  store.SaveToStream(buffer);
  return bytes;
}

}  // namespace qor
