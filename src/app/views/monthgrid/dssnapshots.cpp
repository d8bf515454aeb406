/*
 * Lists the query's annexes with one row per saved plan of the annex's contract in the month,
 * followed by a row for the live schedule. BuildRows gathers plans and schedules in bulk and
 * stores annex, plan, schedule owner and key text in rows_, from which the getters answer. A row
 * with a null Snapshot is the live one, and the getters branch on that. The key order decides the
 * key text that identifies an annex's rows, while the display order only decides what is shown in
 * its place; neither needs a new query.
 */
#include "views/monthgrid/dssnapshots.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>

#include "lib/format.h"
#include "lib/intdate.h"
#include "model/boisik.h"
#include "model/bopiirangud.h"
#include "model/botnhmeetod.h"
#include "model/ids.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/grplaan.h"
#include "schedule/userrights.h"

namespace qor {

using vix::TIntDate;
using vix::opf::IBaseBO;
using vix::opf::TVariant;
using ItemList = vix::opf::IBOList<TBOGraafikuItem>;

namespace {

const TOrderOfToolepinguAndmevaljad kDefaultKeyOrder = {coltPerenimi,  coltEesnimi, coltIsikukood,
                                                        coltIsikExtID, coltLepKood, coltLisaKood};
// The fields that tell two annexes apart, appended to a key order that lacks them.
const TOrderOfToolepinguAndmevaljad kIdentifyingFields = {coltIsikukood, coltIsikExtID, coltLepKood, coltLisaKood};

QString DayKey(TIntDate day) {
  // Year first and fixed width, so comparing the texts compares the dates: 5 March 2024 gives
  // "20240305". Both NoDate and 0 count as no date and give an empty text.
  return day == vix::NoDate || day == 0 ? QString() : vix::lib::ToQDate(day).toString(QStringLiteral("yyyyMMdd"));
}

template <class T>
QString NameOrBlank(const std::shared_ptr<T>& bo) {
  // A missing object gives one space here, where NameOf gives an empty text, so in a key it
  // differs from an object whose name is empty.
  return bo ? bo->Name() : QStringLiteral(" ");
}

template <class T>
QString NameOf(const std::shared_ptr<T>& bo) {
  return bo ? bo->Name() : QString();
}

// The saved plans of the contracts' month by contract identity, each contract's in the
// order of TBOTooleping::GetKuuPlaanid (newest first), read by one query per 1000
// contracts.
QHash<vix::TBOID, std::vector<IBOGraafikuSnapshot>> MonthPlans(vix::opf::IOPF& dm,
                                                               const std::vector<IBOTooleping>& contracts, int year,
                                                               int month) {
  // The list must hold each contract once. 2500 contracts make three queries of 1000, 1000 and
  // 500; an identity present in two of them would get its plans twice. With one query per
  // contract, appending in the order found keeps that contract's plans newest first.
  QHash<vix::TBOID, std::vector<IBOGraafikuSnapshot>> plans;
  const vix::opf::TGUID guid = vix::opf::BOClassGUID(cid::IBOGraafikuSnapshot);
  constexpr std::size_t kChunk = 1000;
  for (std::size_t from = 0; from < contracts.size(); from += kChunk) {
    std::vector<TVariant> ids;
    for (std::size_t i = from; i < std::min(contracts.size(), from + kChunk); ++i)
      ids.emplace_back(std::int32_t{contracts[i]->GetID()});
    vix::opf::IFilterPtr filter = dm.CreateFilterFor(guid);
    filter->GetRoot()->AddTermAND(guid, QStringLiteral("Tooleping"), vix::opf::ftoIN,
                                  TVariant::OfArray(vix::opf::varInteger, std::move(ids)));
    filter->GetRoot()->AddTermAND(guid, QStringLiteral("Aasta"), vix::opf::ftoEq, TVariant(std::int32_t{year}));
    filter->GetRoot()->AddTermAND(guid, QStringLiteral("Kuu"), vix::opf::ftoEq, TVariant(std::int32_t{month}));
    filter->AddOrderBy(guid, QStringLiteral("Loodud"), true);
    const auto found = vix::opf::BOListCast<TBOGraafikuSnapshot>(filter->Execute());
    for (int i = 0; found && i < found->GetCount(); ++i) {
      const IBOGraafikuSnapshot plan = found->GetItem(i);
      // A plan whose contract cannot be had is left out, as there is no identity to file it under.
      if (const IBOTooleping contract = plan->Tooleping()) plans[contract->GetID()].push_back(plan);
    }
  }
  return plans;
}

}  // namespace

TSnapshotsDataSource::TSnapshotsDataSource(vix::opf::IOPF& dm)
    : TBaseQORDataSource(dm),
      displayOrder_{coltIsikExtID, coltEesnimi, coltPerenimi},
      livePlan_(vix::opf::GetBOOf<TBOSnapshotName>(dm, LiveSchedulePlanId)),
      statePlan_(vix::opf::GetBOOf<TBOSnapshotName>(dm, StatePlanId)) {}

const TSnapshotsDataSource::TRowItems* TSnapshotsDataSource::Row(int record) const {
  // The pointer leads into rows_ and is good only until BuildRows fills the rows again.
  return record >= 0 && record < int(rows_.size()) ? &rows_[std::size_t(record)] : nullptr;
}

IBaseBO TSnapshotsDataSource::GetRowBO(int record) {
  const TRowItems* row = Row(record);
  return row ? row->Annex : nullptr;
}

IGraafikugaObjektPtr TSnapshotsDataSource::GetRowGraafikugaObjekt(int record, const TGridColumn&) {
  const TRowItems* row = Row(record);
  return row ? row->Owner : nullptr;
}

TRowKey TSnapshotsDataSource::GetRowKey(int record) {
  const TRowItems* row = Row(record);
  // The annex's identity alone would be the same for its live row and its plan rows; the
  // snapshot's identity tells them apart.
  return row ? TRowKey{vix::opf::IdOf(row->Annex), vix::opf::IdOf(row->Snapshot)} : TRowKey{};
}

IBOGraafikuSnapshot TSnapshotsDataSource::GetRowSnapshot(int record) const {
  const TRowItems* row = Row(record);
  return row ? row->Snapshot : nullptr;
}

ItemList TSnapshotsDataSource::GetCellItems(int record, const TGridColumn& column) {
  const TRowItems* row = Row(record);
  const TIntDate date = DayColumnDate(column);
  if (!row || date == vix::NoDate) return nullptr;
  // A null plan name asks for the live schedule; DayValue follows the same convention.
  return row->Annex->GetPaevaItemid(date, row->Snapshot ? row->Snapshot->Nimi() : nullptr);
}

QVariant TSnapshotsDataSource::GetValue(int record, const TGridColumn& column) {
  const TRowItems* row = Row(record);
  if (!row) return {};
  switch (column.BandTag) {
    case gbEmployee:
      return EmployeeValue(*row, column.Tag);
    case gbDays: {
      const TIntDate date = DayColumnDate(column);
      // Days on which the annex is not valid stay blank: if it starts on the 10th, columns 1 to 9
      // have no value. The Tag is tested first, so a column past the month's end never reaches
      // IsValidOn.
      if (column.Tag > DaysInMonth() || !row->Annex->IsValidOn(date)) return {};
      return DayValue(*row, date);
    }
    case gbSums:
      // A plan row can be without an owner when the plan yielded none for the month; its sums then
      // stay blank while the row itself remains.
      return row->Owner ? SumColumnValue(*row->Owner, column.BandIndex, false) : QVariant();
    default:
      return {};
  }
}

QVariant TSnapshotsDataSource::EmployeeValue(const TRowItems& row, int tag) {
  switch (tag) {
    case -6: {
      if (!row.Snapshot) return {};
      const vix::lib::TDayTime at = vix::lib::SplitDateTime(row.Snapshot->Loodud());
      // The time part counts milliseconds from midnight, so 43200000 becomes 12:00.
      return QDateTime(vix::lib::ToQDate(at.Day), QTime::fromMSecsSinceStartOfDay(at.MSecs));
    }
    case -5:
      return row.Snapshot ? NameOf(row.Snapshot->Nimi()) : NameOf(livePlan_);
    case -4:
      // The value is the key, so rows of one annex compare equal; GetDisplayText supplies the
      // readable text for the same cell.
      return row.Key;
    case -2:
      // A saved plan carries its own state. The live row has none, so its state is worked out
      // below by asking the annex about the month under statePlan_.
      if (row.Snapshot) {
        switch (row.Snapshot->Olek()) {
          case gsoKinnitatud:
            return QStringLiteral("Kinnitatud");
          case gsoMuudetud:
            return QStringLiteral("Muudetud");
          case gsoStandalone:
            return QStringLiteral("Planeering");
        }
        return {};
      }
      switch (row.Annex->GetKuuPlaaniOlek(Year(), Month(), statePlan_)) {
        case kpoKinnitatud:
          return QStringLiteral("Kinnitatud");
        case kpoMuudetud:
          return QStringLiteral("Muudetud");
        default:
          return {};
      }
    default:
      return EmployeeFieldValue(*row.Annex, tag);
  }
}

QVariant TSnapshotsDataSource::DayValue(const TRowItems& row, TIntDate date) {
  return DayCellValue(*row.Annex, date, row.Snapshot ? row.Snapshot->Nimi() : nullptr, false);
}

void TSnapshotsDataSource::ReloadRows() {
  BuildRows(QueryAnnexes());
  ReportChanged();
}

void TSnapshotsDataSource::RefreshData() {
  std::vector<IBOToolepinguLisa> annexes;
  // BuildRows adds exactly one row without a snapshot per annex of the query, so picking those
  // rows collects the annexes without the repeats of the plan rows.
  for (const TRowItems& row : rows_)
    if (row.Snapshot == nullptr) annexes.push_back(row.Annex);
  ReloadAnnexes(DataManager(), annexes);
  // The rows are built anew and not just repainted, because plans may have been added or removed
  // meanwhile, which changes the number of rows. This also reports the change.
  ReloadRows();
}

void TSnapshotsDataSource::BuildRows(const vix::opf::IBOList<TBOToolepinguLisa>& annexes) {
  rows_.clear();
  if (!annexes || annexes->GetCount() == 0) return;
  // Holds until SetKeyOrder gives an order. With an empty order RowKeyText would return the same
  // empty key for all rows.
  if (keyOrder_.empty()) keyOrder_ = kDefaultKeyOrder;
  std::vector<IBOToolepinguLisa> list;
  std::vector<IBOTooleping> contracts;
  for (int i = 0; i < annexes->GetCount(); ++i) {
    list.push_back(annexes->GetItem(i));
    // Several annexes can share a contract; MonthPlans relies on getting it once.
    if (const IBOTooleping contract = list.back()->Tooleping())
      if (std::find(contracts.begin(), contracts.end(), contract) == contracts.end()) contracts.push_back(contract);
  }
  const auto plans = MonthPlans(DataManager(), contracts, Year(), Month());
  // The months shown, live and of each plan name, read together.
  TBOToolepinguLisa::GetKuuGraafikud(list, Year(), Month());
  std::vector<std::pair<IBOSnapshotName, std::vector<IBOToolepinguLisa>>> byPlan;
  for (const IBOToolepinguLisa& annex : list) {
    const IBOTooleping contract = annex->Tooleping();
    const QString key = RowKeyText(*annex);
    if (contract && plans.contains(contract->GetID())) {
      // For annexes A and B of one contract with plans P2 (newer) and P1, the rows come as A-P2,
      // A-P1, A-live, B-P2, B-P1, B-live.
      for (const IBOGraafikuSnapshot& plan : plans.value(contract->GetID())) {
        const IBOSnapshotName name = plan->Nimi();
        // Plan names are matched by object identity, not by text.
        auto at = std::find_if(byPlan.begin(), byPlan.end(), [&](const auto& p) { return p.first == name; });
        if (at == byPlan.end()) at = byPlan.insert(byPlan.end(), {name, {}});
        // An annex's plans are handled one after another, so looking at the last entry is enough
        // to keep it from entering a group twice when two of its plans share a name.
        if (at->second.empty() || at->second.back() != annex) at->second.push_back(annex);
        rows_.push_back({annex, plan, annex->GetGraafikugaObjekt(name, FirstDay(), LastDay()), key});
      }
    }
    // The live row is its own schedule owner, so unlike a plan row it is never without one.
    rows_.push_back({annex, nullptr, annex, key});
  }
  // Waits until the loop is done, when the groups are complete, so one call per plan name covers
  // all its annexes.
  for (const auto& [name, planAnnexes] : byPlan) TBOToolepinguLisa::GetKuuGraafikud(planAnnexes, Year(), Month(), name);
}

// Builds the key by writing the fields in keyOrder_, each followed by the separator. Without a
// contract there is no person either; their fields are then empty but keep their separators, so
// the parts stay in the same positions in all keys.
QString TSnapshotsDataSource::RowKeyText(TBOToolepinguLisa& annex) const {
  const IBOTooleping contract = annex.Tooleping();
  const IBOIsik person = contract ? contract->Isik() : nullptr;
  QString key;
  for (const TToolepinguAndmevali field : keyOrder_) {
    QString text;
    switch (field) {
      case coltNimi:
        if (person) text = person->Eesnimi() + QStringLiteral(" ") + person->Perenimi();
        break;
      case coltEesnimi:
        if (person) text = person->Eesnimi();
        break;
      case coltPerenimi:
        if (person) text = person->Perenimi();
        break;
      case coltIsikukood:
        if (person) text = person->Isikukood();
        break;
      case coltIsikExtID:
        if (person) text = person->Kood();
        break;
      case coltLepKood:
        if (contract) text = contract->Kood();
        break;
      case coltUksekood:
        if (contract) text = contract->Uksekood();
        break;
      case coltLepAlates:
        if (contract) text = DayKey(contract->Alates());
        break;
      case coltLepKuni:
        if (contract) text = DayKey(contract->Kuni());
        break;
      case coltLisaKood:
        text = annex.Kood();
        break;
      case coltLisaAlates:
        text = DayKey(annex.Alates());
        break;
      case coltLisaKuni:
        text = DayKey(annex.Kuni());
        break;
      case coltAmet:
        text = NameOrBlank(annex.Amet());
        break;
      case coltAllyksus:
        text = NameOrBlank(annex.Allyksus());
        break;
      case coltTooHMeetod:
        text = NameOf(annex.TooHMeetod());
        break;
      case coltNormHMeetod:
        text = NameOf(annex.NormHMeetod());
        break;
      case coltNormpaev:
        text = QString::number(annex.NormpaevaH());
        break;
      case coltKoormus:
        // The load is a scaled whole number, so it is divided by Scale first. "%g" drops trailing
        // zeros: half of Scale gives "0.5" and Scale itself gives "1".
        text = vix::lib::Format(QStringLiteral("%g"), double(annex.Koormus().raw) / vix::Currency::Scale);
        break;
      case coltYleHPeriood:
        text = QString::number(annex.YleHPeriood());
        break;
      case coltYleHPerAlgkuu:
        // Hexadecimal keeps values up to 15 to one character, so text order follows the number: 9
        // comes before "A" (10), where a decimal "10" would come before "9".
        text = QString::number(annex.YleHPerAlgkuu(), 16).toUpper();
        break;
      case coltPiirang:
        text = NameOf(annex.Piirangud());
        break;
    }
    // A separator inside a field's own text would look like the end of the field and shift the
    // parts after it.
    text.remove(kKeySeparator);
    key += text;
    key += kKeySeparator;
  }
  return key;
}

void TSnapshotsDataSource::SetKeyOrder(const TOrderOfToolepinguAndmevaljad& order) {
  // Compared with the order as it was handed in, because keyOrder_ may have been lengthened below
  // and would then differ from an unchanged choice.
  if (order == chosenKeyOrder_) return;
  chosenKeyOrder_ = order;
  keyOrder_ = order;
  // Without these fields two annexes with the same chosen values would share a key. An order of
  // coltAmet alone becomes coltAmet, coltIsikukood, coltIsikExtID, coltLepKood, coltLisaKood;
  // fields already chosen keep their place.
  for (const TToolepinguAndmevali field : kIdentifyingFields)
    if (std::find(keyOrder_.begin(), keyOrder_.end(), field) == keyOrder_.end()) keyOrder_.push_back(field);
  // The keys are derived from annexes already held in the rows, so they are rewritten in place and
  // the row order stays.
  for (TRowItems& row : rows_) row.Key = RowKeyText(*row.Annex);
  ReportChanged();
}

QString TSnapshotsDataSource::EmployeeText(int record) {
  const TRowItems* row = Row(record);
  if (!row) return {};
  QStringList texts;
  for (const TToolepinguAndmevali field : displayOrder_) {
    const QString text = Rights().AnnexFieldText(*row->Annex, field);
    // Empty texts are skipped so that no stray separator shows: "17", "Anna" and "Tamm" give "17 ;
    // Anna ; Tamm", and without the first "Anna ; Tamm".
    if (!text.isEmpty()) texts << text;
  }
  return texts.join(QStringLiteral(" ; "));
}

std::optional<QString> TSnapshotsDataSource::GetDisplayText(int record, const TGridColumn& column) {
  // No value leaves the cell to its ordinary display; an empty text, as for a record outside the
  // rows, is an answer in itself.
  if (column.BandTag != gbEmployee || column.Tag != -4) return std::nullopt;
  return EmployeeText(record);
}

QString TSnapshotsDataSource::EmployeeTextOfKey(const QString& key) {
  // The plan rows and the live row of an annex carry the same key and give the same text, so the
  // first match will do. A key that no row has is returned unchanged.
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].Key == key) return EmployeeText(int(i));
  return key;
}

void TSnapshotsDataSource::SetDisplayOrder(const TOrderOfToolepinguAndmevaljad& order) {
  // The keys do not depend on this order, so the rows stay as they are and only the shown texts
  // change.
  displayOrder_ = order;
  ReportChanged();
}

}  // namespace qor
